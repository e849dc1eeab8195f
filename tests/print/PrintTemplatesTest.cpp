/*
 * Checks how the print templates get into their folder and how they are found there again. The
 * first test puts one template there by hand, lets ЗаписатьНедостающиеШаблоны add the others, then
 * reads the boxes of each written file and measures the frame for its section. The second looks
 * templates up by paths that differ from the files on disk in extension, case, name or folder.
 * Both work on real files under the data root and create the folder before their first write.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "model/SectionTable.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/TextFile.h"
#include "print/FrameMeasure.h"
#include "print/PrintTemplates.h"
#include "print/TemplateFrameSize.h"
#include "print/TemplateFrames.h"
#include "support/QtPrinters.h"

using namespace ШаблоныПечати;

TEST(PrintTemplates, TheMissingOnesAreWrittenWithTheirFramesAndEditedOnesKept) {
    const QString folder = ПапкаШаблонов();
    EXPECT_EQ(folder, Paths::join(Paths::dataRoot(), QStringLiteral("Шаблоны")));
    QDir().mkpath(folder);
    // The extension is in capitals on purpose. The file still counts as present: СхемаКПТ is not
    // among the six names expected to be written below.
    const QString edited = Paths::join(folder, QStringLiteral("СхемаКПТ.OTT"));
    ASSERT_TRUE(TextFile::writeBytes(edited, "edited"));

    const QStringList written = ЗаписатьНедостающиеШаблоны();
    EXPECT_EQ(written.size(), 6);
    EXPECT_EQ(*TextFile::readBytes(edited), QByteArrayLiteral("edited"));
    // The files of the first call now count as present, so the second has nothing to report.
    EXPECT_TRUE(ЗаписатьНедостающиеШаблоны().isEmpty());

    ScriptedPrompter prompter;
    struct Case {
        const char* file;
        const char* section;
        double width;
        double height;
        int boxes;
        bool spreadsheet;
    };
    const std::vector<Case> cases = {
        {"ГеодезическиеПостроения.ott", "ГеодезическиеПостроения", 180, 230, 1, false},
        {"РасположениеУчастков.ott", "РасположениеУчастков", 180, 230, 1, false},
        {"ЧертежУчастков.ott", "ЧертежУчастков", 180, 230, 1, false},
        {"АбрисыТочек.ott", "АбрисыТочек", 88, 120, 4, false},
        {"СхемаМежЗн.ott", "СхемаМежЗн", 180, 230, 1, false},
        {"ЧертежА2.ots", "ЧертежУчастков", 390, 540, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = Paths::join(folder, QString::fromUtf8(c.file));
        EXPECT_TRUE(written.contains(path));
        bool spreadsheet = false;
        const std::optional<QList<НадписьДокумента>> boxes = ПрочитатьНадписи(path, nullptr, &spreadsheet);
        ASSERT_TRUE(boxes);
        EXPECT_EQ(boxes->size(), c.boxes);
        EXPECT_EQ(spreadsheet, c.spreadsheet);
        // The section picks the boxes, not the file name: ЧертежА2.ots is measured for
        // ЧертежУчастков as well, and gives 390 by 540 instead of 180 by 230. The four boxes of
        // АбрисыТочек.ott come down to one size.
        const ИзмереннаяРамка f = ИзмеритьРамку(path, QString::fromUtf8(c.section));
        EXPECT_NEAR(f.width, c.width, 1e-6);
        EXPECT_NEAR(f.height, c.height, 1e-6);
    }
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST(PrintTemplates, ATemplateIsFoundWhateverTheCaseOfItsExtension) {
    const QString folder = ПапкаШаблонов();
    QDir().mkpath(folder);
    const QString lower = Paths::join(folder, QStringLiteral("Мой.xlt"));
    ASSERT_TRUE(TextFile::writeBytes(lower, "x"));
    ЗаписатьНедостающиеШаблоны();
    const QString shippedA2 = Paths::join(folder, QStringLiteral("ЧертежА2.ots"));
    const QString shippedDrawing = Paths::join(folder, QStringLiteral("ЧертежУчастков.ott"));
    // An .XLT path leads to the shipped .ots and a .DOT path to the shipped .ott, never across:
    // ЧертежА2.DOT finds nothing because only ЧертежА2.ots is there.
    const std::vector<std::pair<QString, QString>> cases = {
        {lower, lower},
        {Paths::join(folder, QStringLiteral("Мой.XLT")), lower},
        {Paths::join(folder, QStringLiteral("мой.xlt")), QString()},  // only the extension's case
        {Paths::join(folder, QStringLiteral("ЧертежА2.XLT")), shippedA2},
        {Paths::join(folder, QStringLiteral("ЧертежУчастков.DOT")), shippedDrawing},
        {Paths::join(folder, QStringLiteral("ЧертежУчастков.OTT")), shippedDrawing},
        {Paths::join(folder, QStringLiteral("ЧертежУчастков2017.DOT")), QString()},
        {Paths::join(folder, QStringLiteral("ЧертежА2.DOT")), QString()},
        {Paths::join(Paths::dataRoot(), QStringLiteral("ЧертежА2.XLT")), QString()},  // outside the folder
    };
    for (const auto& [path, found] : cases)
        EXPECT_EQ(НайтиФайлШаблона(path), found) << path.toStdString();
}
