#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

#include "model/SectionTable.h"
#include "platform/OdfPackage.h"
#include "platform/OfficeConverter.h"
#include "platform/ScriptedPrompter.h"
#include "platform/TextFile.h"
#include "print/DrawingScale.h"
#include "print/FrameMeasure.h"
#include "print/OdfDocument.h"
#include "print/PrintTemplates.h"
#include "print/TemplateFrameSize.h"
#include "support/MacroDocument.h"
#include "support/QtPrinters.h"

// Conversions by the real LibreOffice, batched: one LibreOffice start per target format for
// every file of the suite that needs it. Skipped where LibreOffice is not installed.
namespace {

constexpr double kPt = 25.4 / 72;

struct Suite {
    QTemporaryDir folder;
    QString document;   // heading, table, picture: "a "b" $c д.odt"
    QString frames;     // boxes of 300 x 200 and 250 x 400 points
    QString a2;         // the A2 spreadsheet template
    QString macro;      // runs a macro when loaded
    QString marker;     // what the macro would write
    QString errors;
    std::map<QString, QStringList> outputs;

    // The files converted to a format: every file of the suite that a test needs in that format,
    // in one LibreOffice run, made the first time a test asks (a test run alone starts only the
    // conversions it needs).
    const QStringList& converted(const QString& format) {
        const auto found = outputs.find(format);
        if (found != outputs.end())
            return found->second;
        QStringList files;
        if (format == QStringLiteral("dot"))
            files = {frames};
        else if (format == QStringLiteral("xlt"))
            files = {a2};
        else if (format == QStringLiteral("pdf"))
            files = {document, macro};
        else
            files = {document};
        const QString out = QDir(folder.path()).filePath(format.section(u':', 0, 0));
        QDir().mkpath(out);
        const OfficeConverter::Result result = OfficeConverter::convert(files, format, out);
        errors += result.error;
        return outputs[format] = result.outputs;
    }
};

Suite* suite = nullptr;

}  // namespace

class LibreOffice : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        if (!OfficeConverter::program())
            return;
        suite = new Suite;
        const QDir dir(suite->folder.path());
        suite->document = dir.filePath(QStringLiteral("a \"b\" $c д.odt"));
        ДокументODF document;
        document.ДобавитьЗаголовок(QStringLiteral("Каталог координат"));
        document.ДобавитьАбзац(QStringLiteral("Система координат МСК-50"));
        document.ДобавитьТаблицу({QStringLiteral("Точка"), QStringLiteral("X, м")},
                                 {{QStringLiteral("н1"), QStringLiteral("512.34")}});
        РамкаДокумента picture;
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QBuffer buffer(&picture.png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        picture.ширина = 20;
        picture.высота = 20;
        document.ДобавитьРамку(picture);
        document.Записать(suite->document);

        suite->frames = dir.filePath(QStringLiteral("рамки.ott"));
        ДокументODF frames;
        for (const auto& [text, w, h] : {std::tuple{"Чертеж", 300.0, 200.0}, std::tuple{"чертеж 2", 250.0, 400.0}}) {
            РамкаДокумента r;
            r.текст = QString::fromUtf8(text);
            r.ширина = w * kPt;
            r.высота = h * kPt;
            frames.ДобавитьРамку(r);
        }
        frames.Записать(suite->frames);

        suite->a2 = dir.filePath(QStringLiteral("ЧертежА2.ots"));
        ШаблоныПечати::ЗаписатьШаблон(ШаблоныПечати::Шаблоны().back(), suite->a2);

        suite->marker = dir.filePath(QStringLiteral("marker.txt"));
        suite->macro = dir.filePath(QStringLiteral("macro.odt"));
        writeMacroDocument(suite->macro, suite->marker);
    }
    static void TearDownTestSuite() {
        delete suite;
        suite = nullptr;
    }

protected:
    void SetUp() override {
        if (!suite)
            GTEST_SKIP() << "LibreOffice (soffice) is not installed: " << OfficeConverter::missingMessage().toStdString();
    }
};

TEST_F(LibreOffice, ConvertsAFileWithQuotesDollarAndCyrillicInItsNameToWordAndPdf) {
    const QString doc = suite->converted(QStringLiteral("doc")).value(0);
    const QString pdf = suite->converted(QStringLiteral("pdf")).value(0);
    EXPECT_TRUE(suite->errors.isEmpty()) << suite->errors.toStdString();
    EXPECT_EQ(QFileInfo(doc).fileName(), QStringLiteral("a \"b\" $c д.doc"));
    EXPECT_TRUE(TextFile::readBytes(doc).value_or(QByteArray()).startsWith("\xD0\xCF\x11\xE0"));
    EXPECT_TRUE(TextFile::readBytes(pdf).value_or(QByteArray()).startsWith("%PDF"));
}

TEST_F(LibreOffice, TheWrittenTextsStandInItsTextExport) {
    const QString txt = suite->converted(QStringLiteral("txt:Text (encoded):UTF8")).value(0);
    ASSERT_FALSE(txt.isEmpty()) << suite->errors.toStdString();
    const QString text = QString::fromUtf8(*TextFile::readBytes(txt));
    for (const QString& expected : {QStringLiteral("Каталог координат"), QStringLiteral("Система координат МСК-50"),
                                    QStringLiteral("Точка"), QStringLiteral("512.34")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in " << text.toStdString();
}

// LibreOffice 7.4 already loads a converted document without running its macros; the profile's
// settings guard the conversion should a LibreOffice do otherwise, and this test would see it.
TEST_F(LibreOffice, ADocumentThatRunsAMacroOnLoadConvertsWithoutRunningIt) {
    const QString macroPdf = suite->converted(QStringLiteral("pdf")).value(1);
    EXPECT_TRUE(TextFile::readBytes(macroPdf).value_or(QByteArray()).startsWith("%PDF")) << suite->errors.toStdString();
    EXPECT_FALSE(QFile::exists(suite->marker)) << "the macro ran";

}

TEST_F(LibreOffice, AWordTemplateGivesTheFrameOfItsOpenDocumentSource) {
    const QString dot = suite->converted(QStringLiteral("dot")).value(0);
    ASSERT_FALSE(dot.isEmpty()) << suite->errors.toStdString();
    ScriptedPrompter prompter;
    const ИзмереннаяРамка f = ИзмеритьРамку(dot, QStringLiteral("ЧертежУчастков"));
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join(u'\n').toStdString();
    EXPECT_NEAR(f.width, 250 * kPt, 0.1);
    EXPECT_NEAR(f.height, 200 * kPt, 0.1);
}

TEST_F(LibreOffice, ASpreadsheetTemplateGivesTheFrameOfItsOpenDocumentSource) {
    const QString xlt = suite->converted(QStringLiteral("xlt")).value(0);
    ASSERT_FALSE(xlt.isEmpty()) << suite->errors.toStdString();
    ScriptedPrompter prompter;
    const ИзмереннаяРамка f = ИзмеритьРамку(xlt, QStringLiteral("СхемаКПТ"));
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.texts().join(u'\n').toStdString();
    // The spreadsheet file places a box by cell offsets: a few tenths of a millimetre move.
    EXPECT_NEAR(f.width, 390, 0.5);
    EXPECT_NEAR(f.height, 540, 0.5);
}
