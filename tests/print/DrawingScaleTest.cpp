/*
 * Checks how a drawing's scale is worked out from the spread of its points or raster and from the
 * frame in a print template. Two tests call the rounding and the ratio directly; the others go
 * through a fixture that holds a plan, a table of rasters, a prompter with scripted answers and a
 * status sink. Such a test fills the point table, puts template files in place and queues a button
 * before it starts the calculation. It then compares the scale field, the messages, the status
 * texts or the paths given to the reader. Most runs replace the reader by one that answers with a
 * fixed frame, so their template files need no real content.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "geometry/PointSet.h"
#include "model/DescriptionBuilder.h"
#include "model/SectionTable.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/Paths.h"
#include "platform/ScriptedPrompter.h"
#include "platform/TextFile.h"
#include "print/DrawingScale.h"
#include "print/OdfDocument.h"
#include "print/PrintTemplates.h"
#include "print/TemplateFrameSize.h"
#include "support/QtPrinters.h"

namespace {

const QString kQuestion = QStringLiteral("Для шаблона какого приложения подсчитать масштаб?");
// The captions serve twice: as the button to press and as the text the question must show, so a
// change of wording has to be made here.
const QString kWord = QStringLiteral("Шаблон Microsoft Word");
const QString kWriter = QStringLiteral("Шаблон Writer");
const QString kExcel = QStringLiteral("Шаблон Microsoft Excel");

// The plan starts each test with one instance of every section and empty point tables to fill. The
// helpers take the keys of the fields, and a test that needs another XML version calls поколение
// again.
class DrawingScale : public ::testing::Test {
protected:
    DrawingScale() {
        // A static initialised by a lambda: the section descriptions are loaded once in the
        // process, before the first environment is set up, and the later tests share them.
        static const bool loaded = [] {
            ЗагрузитьОписанияРазделов(QString());
            return true;
        }();
        (void)loaded;
        поколение(8);
    }

    // Sets the XML version first, then clears the editor, makes sure of instance 1 in every
    // section, and only then creates the fields, because these are built from the descriptions of
    // the version just set. A test that calls this midway fills its point table again afterwards.
    void поколение(int v) {
        m_env.СменитьВерсиюXML(v);
        m_env.ОчиститьРедактор();
        for (int s = 0; s < ЧислоРазделов; ++s) {
            m_plan.УстановитьЭкземпляр(s, 1, true);
            // Raised only when below one, so a section that already has more instances keeps them.
            if (m_plan.ЧислоЭкземпляров(s) < 1)
                m_plan.УстановитьЧислоЭкземпляров(s, 1);
        }
        СоздатьПоляПлана(m_plan, m_env.описания(), 9000);
    }
    // The bookmark's number can be taken back from the result as the remainder by 1000; рассчитать
    // relies on this to find the section.
    int элемент(const QString& key) { return НомерЭлемента(1, m_env.описания().НомерЗакладки(key)); }
    // A failed ASSERT leaves this helper only, and the test goes on; the key is printed to show
    // which field refused the text.
    void задать(const QString& key, const QString& text) { ASSERT_TRUE(m_plan.setValue(элемент(key), text)) << key.toStdString(); }
    // Data rows of the drawing's point table: designation, X, Y.
    void точки(const QString& table, const QList<std::array<QString, 3>>& rows) {
        TextGrid* grid = m_plan.grid(элемент(table));
        ASSERT_NE(grid, nullptr);
        // One row more than the data, since row 0 is not a data row: two points make three rows,
        // written to rows 1 and 2. An empty list leaves row 0 alone, which is how a test gets a
        // table without points.
        grid->setRows(static_cast<int>(rows.size()) + 1);
        for (int r = 0; r < rows.size(); ++r) {
            // Every point gets the same mark in column 1, so the rows differ only in designation
            // and coordinates. X is the north value and Y the east one.
            grid->setText(r + 1, 1, QStringLiteral(":ЗУ1"));
            grid->setText(r + 1, 2, rows[r][0]);
            grid->setText(r + 1, 3, rows[r][1]);
            grid->setText(r + 1, 4, rows[r][2]);
        }
    }
    // Puts a file into the templates folder.
    QString шаблон(const QString& name) {
        // The file holds only the word "template", enough for tests that look at which path is
        // chosen. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        // The path comes back with the name spelled as given, so a test can also compare the case
        // of the extension.
        const QString path = Paths::join(ШаблоныПечати::ПапкаШаблонов(), name);
        QDir().mkpath(ШаблоныПечати::ПапкаШаблонов());
        EXPECT_TRUE(TextFile::writeBytes(path, QByteArrayLiteral("template")));
        return path;
    }
    // Runs the calculation with a reader that records the template and answers with a frame.
    void рассчитать(const QString& scaleKey, double width = 180, double height = 230) {
        // The replaced reader hands back the frame in millimetres through w and h. A test passes a
        // zero side to play a template without a frame.
        int n = элемент(scaleKey);
        РассчитатьМасштаб(m_env, m_set, n, [&](const QString& path, int section, double& w, double& h,
                                                  const QStringList& sections, const QStringList& words) {
            прочитанные << path;
            // The section must be the one the scale field belongs to, found from its bookmark and
            // not from the template.
            EXPECT_EQ(section, НомерРаздела(m_env.описания().ЗаклРаздел(n % 1000)));
            EXPECT_EQ(sections.size(), 9);
            EXPECT_EQ(words.size(), 9);
            w = width;
            h = height;
        });
    }

    ScriptedPrompter m_prompter;
    RecordingStatusSink m_status;
    PlanDocument m_plan;
    ТаблицаРастров m_rasters;
    // Built from the plan and the rasters, so both must stay declared above it: members are
    // initialised in the order of their declaration.
    СредаОписаний m_env{m_plan, m_rasters};
    НаборТочек m_set;
    // Paths in the order of reading. Nothing empties the list within a test, so several runs add
    // up and can be compared at once.
    QStringList прочитанные;
};

}  // namespace

// The step follows the size of the number: 1234.5 goes up by hundreds to 1300, 995 by tens to
// 1000. A value already round, such as 46 or 1000, stays. Below ten the result is still a whole
// number, so 7.2 gives 8.
TEST(DrawingScaleRules, RoundsUpToTwoSignificantDigits) {
    const std::vector<std::pair<double, double>> cases = {
        {45.2, 46}, {7.2, 8}, {1234.5, 1300}, {1000, 1000}, {995, 1000}, {99.01, 100}, {46, 46}, {3543.3, 3600}};
    for (const auto& [s, expected] : cases) {
        SCOPED_TRACE(s);
        EXPECT_EQ(ОкруглитьМасштаб(s), expected);
    }
}

TEST(DrawingScaleRules, TheLimitingSideFollowsTheRatioInAnyUnit) {
    // 500 m east by 300 m north on a frame 400 x 500 points: the width limits.
    const double points = 72 / 2.54 * 100;
    EXPECT_EQ(ОкруглитьМасштаб(МасштабПоРамке(300, 500, 400, 500, points)), 3600);
    // The same on 9000 x 12500 hundredths of a millimetre.
    EXPECT_EQ(ОкруглитьМасштаб(МасштабПоРамке(300, 500, 9000, 12500, 100000)), 5600);
    // The same frame in millimetres, as the frame reader gives it.
    EXPECT_EQ(ОкруглитьМасштаб(МасштабПоРамке(300, 500, 400 * 25.4 / 72, 500 * 25.4 / 72, ЕдиницРамкиВМетре)), 3600);
    // Equal ratios: the height limits.
    EXPECT_DOUBLE_EQ(МасштабПоРамке(100, 100, 0.1, 0.1, 1), 1000);
}

// Nothing is put into the template field, so the question carries a second line that names the
// default spreadsheet, and the Excel button takes it. The file on disk ends in .XLT while the
// question says .xlt: the path read must be the one on disk.
TEST_F(DrawingScale, AnEmptyTemplateFieldAndCancelTakeTheA2SpreadsheetTemplate) {
    точки(QStringLiteral("ЧУТочки"), {{"1", "0", "0"}, {"2", "300", "500"}});
    const QString a2 = шаблон(QStringLiteral("ЧертежА2.XLT"));
    m_prompter.press(kExcel);
    // On the default frame of 180 x 230 mm the height alone would ask for only 300 / 0.23 = 1304.
    рассчитать(QStringLiteral("ЧУМасштаб"));
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_EQ(m_prompter.shown()[0].text,
              kQuestion + QStringLiteral("\rДля Microsoft Excel по умолчанию берется шаблон ЧертежА2.xlt."));
    EXPECT_EQ(m_prompter.shown()[0].captions, (QStringList{kWord, kWriter, kExcel, "Отмена"}));
    EXPECT_EQ(m_prompter.shown()[0].icon, MessageIcon::Question);
    EXPECT_EQ(прочитанные, QStringList{a2});
    // 300 m north, 500 m east in 180 x 230 mm: the width limits, 500 / 0.18 = 2777.8 (2800) for
    // the points alone; the symbol of the west point and the label of the east one keep their
    // room on paper (some 7 mm), so the next steps up to 2900.
    EXPECT_EQ(m_plan.value(элемент(QStringLiteral("ЧУМасштаб"))), QStringLiteral("2900"));
    EXPECT_EQ(m_status.texts(), (QStringList{"Идет расчет масштаба...", "Масштаб рассчитан: 2900"}));
}

// Three runs against a folder that fills up. With only the plain file there, generation 8 takes
// it; once the 2017 file is added, that one is preferred; generation 5 goes back to the plain file
// although the other still lies beside it. The first run must therefore come before the second
// file is written.
TEST_F(DrawingScale, YesTakesTheWordTemplateOfTheGeneration) {
    точки(QStringLiteral("ЧУТочки"), {{"1", "0", "0"}, {"2", "300", "500"}});
    const QString plain = шаблон(QStringLiteral("ЧертежУчастков.DOT"));
    m_prompter.press(kWord);
    рассчитать(QStringLiteral("ЧУМасштаб"));
    const QString of2017 = шаблон(QStringLiteral("ЧертежУчастков2017.DOT"));
    m_prompter.press(kWord);
    рассчитать(QStringLiteral("ЧУМасштаб"));
    поколение(5);
    // The change of generation created the fields anew, so the points are entered again.
    точки(QStringLiteral("ЧУТочки"), {{"1", "0", "0"}, {"2", "300", "500"}});
    m_prompter.press(kWord);
    рассчитать(QStringLiteral("ЧУМасштаб"));
    EXPECT_EQ(прочитанные, (QStringList{plain, of2017, plain}));
}

TEST_F(DrawingScale, AMissingWordTemplateOfTheProgramIsServedByItsShippedTwin) {
    точки(QStringLiteral("ГПТочки"), {{"1", "0", "0"}, {"2", "300", "500"}});
    // Puts the shipped templates into the folder. The Word button is pressed below, yet the path
    // read ends in .ott.
    ШаблоныПечати::ЗаписатьНедостающиеШаблоны();
    m_prompter.press(kWord);
    рассчитать(QStringLiteral("ГПМасштаб"));
    EXPECT_EQ(прочитанные, QStringList{Paths::join(ШаблоныПечати::ПапкаШаблонов(), "ГеодезическиеПостроения.ott")});
}

// «Отмена» leaves the field as it was and reads no template.
TEST_F(DrawingScale, CancelInTheTemplateQuestionComputesNothing) {
    точки(QStringLiteral("ЧУТочки"), {{"1", "0", "0"}, {"2", "300", "500"}});
    // The default template is there, so an empty list of readings comes from the button and not
    // from a missing file.
    шаблон(QStringLiteral("ЧертежА2.XLT"));
    // A value that the calculation would not give for these points, so an untouched field can be
    // told from a rewritten one.
    задать(QStringLiteral("ЧУМасштаб"), QStringLiteral("500"));
    m_prompter.press(QStringLiteral("Отмена"));
    рассчитать(QStringLiteral("ЧУМасштаб"));
    EXPECT_TRUE(прочитанные.isEmpty());
    EXPECT_EQ(m_plan.value(элемент(QStringLiteral("ЧУМасштаб"))), QStringLiteral("500"));
    EXPECT_EQ(m_status.texts().last(), QStringLiteral("Масштаб не был рассчитан."));
}

// A name without an extension still needs the question, since the button decides the kind: Writer
// adds .ott. The question then has no line about a default, because the field is filled.
TEST_F(DrawingScale, ABareNameAndNoTakeTheWriterTemplateOfThatName) {
    точки(QStringLiteral("ЧУТочки"), {{"1", "0", "0"}, {"2", "300", "500"}});
    задать(QStringLiteral("ШБЧертеж"), QStringLiteral("Мой шаблон"));
    const QString mine = шаблон(QStringLiteral("Мой шаблон.ott"));
    m_prompter.press(kWriter);
    рассчитать(QStringLiteral("ЧУМасштаб"));
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_EQ(m_prompter.shown()[0].text, kQuestion);
    EXPECT_EQ(прочитанные, QStringList{mine});
}

// No button is queued, as the extension already settles the kind. The first value is a full path
// outside the templates folder, with an extension in mixed case. The second is a Windows path of
// which only the file name matters: the file is found in the templates folder.
TEST_F(DrawingScale, ATemplateWithAnExtensionOrAWindowsPathAsksNothing) {
    точки(QStringLiteral("ЧУТочки"), {{"1", "0", "0"}, {"2", "300", "500"}});
    QDir().mkpath(QDir::tempPath());
    const QString own = QDir(Paths::dataRoot()).filePath(QStringLiteral("Свой шаблон.xLt"));
    ASSERT_TRUE(TextFile::writeBytes(own, "x"));
    const QString windows = шаблон(QStringLiteral("Старый.dot"));
    for (const QString& value : {own, QStringLiteral("C:\\Program Files\\Тессера\\Шаблоны\\Старый.dot")}) {
        задать(QStringLiteral("ШБЧертеж"), value);
        рассчитать(QStringLiteral("ЧУМасштаб"));
    }
    EXPECT_TRUE(m_prompter.shown().isEmpty());
    EXPECT_EQ(прочитанные, (QStringList{own, windows}));
}

TEST_F(DrawingScale, BlanksOnlyCountAsAnEmptyField) {
    точки(QStringLiteral("ЧУТочки"), {{"1", "0", "0"}, {"2", "300", "500"}});
    // Three blanks bring the same default line in the question and the same template as a field
    // left alone.
    задать(QStringLiteral("ШБЧертеж"), QStringLiteral("   "));
    const QString a2 = шаблон(QStringLiteral("ЧертежА2.xlt"));  // the extension's case does not matter
    m_prompter.press(kExcel);
    рассчитать(QStringLiteral("ЧУМасштаб"));
    EXPECT_TRUE(m_prompter.shown()[0].text.endsWith(QStringLiteral("шаблон ЧертежА2.xlt.")));
    EXPECT_EQ(прочитанные, QStringList{a2});
}

// The same name is tried twice. While the file is missing, the message is about the file, though
// its kind would not do either; once it exists, the message is about the kind, with the extension
// in capitals. No question comes up, and the field keeps its value.
TEST_F(DrawingScale, AWrongKindIsToldAfterTheFileTest) {
    точки(QStringLiteral("ЧУТочки"), {{"1", "0", "0"}, {"2", "300", "500"}});
    задать(QStringLiteral("ШБЧертеж"), QStringLiteral("Новый.dotx"));
    const QString before = m_plan.value(элемент(QStringLiteral("ЧУМасштаб")));
    рассчитать(QStringLiteral("ЧУМасштаб"));
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_EQ(m_prompter.shown()[0].text,
              QStringLiteral("Невозможно рассчитать масштаб, так как не найден файл шаблона: ") +
                  Paths::join(ШаблоныПечати::ПапкаШаблонов(), "Новый.dotx") +
                  QStringLiteral(". Проверьте имя файла шаблона, а также наличие файла в папке \"Шаблоны\" в папке "
                                 "программы (либо в другой папке)."));
    EXPECT_EQ(m_prompter.shown()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(m_status.currentStatus(), QStringLiteral("Масштаб не был рассчитан."));

    шаблон(QStringLiteral("Новый.dotx"));
    // Drops the message of the first run, so that the count below is of the second run alone.
    m_prompter.clear();
    рассчитать(QStringLiteral("ЧУМасштаб"));
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_EQ(m_prompter.shown()[0].text,
              QStringLiteral("Невозможно рассчитать масштаб, так как тип указанного файла шаблона не подходит для "
                             "печати: DOTX"));
    EXPECT_TRUE(прочитанные.isEmpty());
    EXPECT_EQ(m_plan.value(элемент(QStringLiteral("ЧУМасштаб"))), before);
}

TEST_F(DrawingScale, PointChecksAndTheirExceptions) {
    шаблон(QStringLiteral("ЧертежА2.XLT"));
    // An empty message marks a case that must succeed.
    struct Case {
        QList<std::array<QString, 3>> rows;
        QString message;
    };
    // Two rows with different designations but the same coordinates count as one point. In the
    // last case the east values run from 20 to 920, so 900 / 0.18 = 5000, far more than a north
    // span of one metre could ask for.
    const std::vector<Case> cases = {
        {{}, "В таблицах нет ни одной точки, расчет масштаба невозможен."},
        {{{"1", "10", "20"}, {"2", "10", "20"}}, "В таблице найдена только одна точка, расчет масштаба невозможен."},
        // One north value: the north span counts as a metre, no failure.
        {{{"1", "10", "20"}, {"2", "10", "920"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        m_prompter.clear();
        точки(QStringLiteral("ЧУТочки"), c.rows);
        m_prompter.press(kExcel);
        рассчитать(QStringLiteral("ЧУМасштаб"));
        // The first text is the question about the template, asked before the points are checked.
        // Success therefore leaves one text and a refusal two.
        const QStringList texts = m_prompter.texts();
        if (c.message.isEmpty()) {
            EXPECT_EQ(texts.size(), 1);
            // 900 m east in 180 mm: 5000 for the points alone, 5200 with the room of the
            // symbols and labels (the eastern point's label turned inside the frame).
            EXPECT_EQ(m_plan.value(элемент(QStringLiteral("ЧУМасштаб"))), QStringLiteral("5200"));
        } else {
            ASSERT_EQ(texts.size(), 2);
            EXPECT_EQ(texts[1], c.message);
            EXPECT_EQ(m_status.currentStatus(), QStringLiteral("Масштаб не был рассчитан."));
        }
    }
}

TEST_F(DrawingScale, ARegisteredRasterAloneGivesItsExtents) {
    шаблон(QStringLiteral("ЧертежА2.XLT"));
    // Without the raster this empty table would end the run with the message that there are no
    // points.
    точки(QStringLiteral("ЧУТочки"), {});
    РастрРаздела raster;
    raster.Зарегистрирован = true;
    raster.МинX = 1000;
    raster.МаксX = 1300;
    raster.МинY = 2000;
    raster.МаксY = 2500;
    m_rasters.записать(НомерРаздела(QStringLiteral("ЧертежУчастков")), 1, raster);
    m_prompter.press(kExcel);
    // 500 m east by 300 m north, a frame of 400 x 500 points in millimetres.
    рассчитать(QStringLiteral("ЧУМасштаб"), 400 * 25.4 / 72, 500 * 25.4 / 72);
    EXPECT_EQ(m_prompter.texts().size(), 1);
    // 500 m on 141.1 mm is 3543.3, rounded up to 3600. No room is added for symbols and labels, as
    // there are no points to draw.
    EXPECT_EQ(m_plan.value(элемент(QStringLiteral("ЧУМасштаб"))), QStringLiteral("3600"));
}

TEST_F(DrawingScale, NoFrameSetsTheStatusBeforeTheMessage) {
    шаблон(QStringLiteral("ЧертежА2.XLT"));
    точки(QStringLiteral("ЧУТочки"), {{"1", "0", "0"}, {"2", "300", "500"}});
    m_prompter.press(kExcel);
    // One zero side is enough for the frame to count as not found, though the height is 100.
    рассчитать(QStringLiteral("ЧУМасштаб"), 0, 100);
    ASSERT_EQ(m_prompter.texts().size(), 2);
    EXPECT_EQ(m_prompter.texts()[1],
              QStringLiteral("В шаблоне не была найдена текстовая рамка, показывающая расположение и размеры "
                             "чертежа, либо она имеет нулевой размер. Проверьте наличие текстовой рамки в шаблоне, в "
                             "рамке должно быть указано слово \"Чертеж\"."));
    EXPECT_EQ(m_status.texts().last(), QStringLiteral("Масштаб не был рассчитан."));
}

TEST_F(DrawingScale, TheSketchTemplateIsMeasuredOnItsFourFramesTogether) {
    // The real reader over the template the program ships.
    ШаблоныПечати::ЗаписатьНедостающиеШаблоны();
    точки(QStringLiteral("АбрисАТочки"), {{"1", "0", "0"}, {"2", "300", "500"}});
    m_prompter.press(kWriter);
    int n = элемент(QStringLiteral("АбрисМасштаб"));
    // Called without a reader, so the default one opens the template itself and прочитанные stays
    // empty.
    РассчитатьМасштаб(m_env, m_set, n);
    // 500 m east in 88 mm: 5681.8, so 5700 for the points alone; 6000 with the room of the
    // symbols and labels (some 5 mm of the 88: the eastern point's label turned inside the frame).
    EXPECT_EQ(m_plan.value(n), QStringLiteral("6000")) << m_prompter.texts().join(u'\n').toStdString();
    EXPECT_FALSE(m_set.ТочкиЧертежа.empty()) << "the model stays for whoever uses it next";
}

// The .ott extension spares the question, so both texts come from the run itself: first the
// reader's own, with the information icon, then the one a frame of zero size also gives.
TEST_F(DrawingScale, AnUnreadableTemplateIsToldByTheReaderThenAsNoFrame) {
    точки(QStringLiteral("ЧУТочки"), {{"1", "0", "0"}, {"2", "300", "500"}});
    задать(QStringLiteral("ШБЧертеж"), QStringLiteral("Испорченный.ott"));
    шаблон(QStringLiteral("Испорченный.ott"));  // text, no office file
    int n = элемент(QStringLiteral("ЧУМасштаб"));
    РассчитатьМасштаб(m_env, m_set, n);
    const QStringList texts = m_prompter.texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], QStringLiteral("Не удается прочитать шаблон \"Испорченный.ott\": Файл \"Испорченный.ott\" не "
                                       "является документом OpenDocument."));
    EXPECT_EQ(m_prompter.shown()[0].icon, MessageIcon::Information);
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("В шаблоне не была найдена текстовая рамка")));
    EXPECT_EQ(m_status.currentStatus(), QStringLiteral("Масштаб не был рассчитан."));
}
