/*
 * Tests how the frame a template leaves for a section is read from an office file. Most tests
 * build or fake a file in a temporary folder and pass it to ИзмеритьРамку, which takes the boxes
 * whose text fits the section and gives their smallest width and height; a scripted prompter
 * collects the messages shown meanwhile. The others call the steps beneath directly: matching a
 * text, reading boxes from XML, converting lengths, turning paths into URLs. Where a format needs
 * conversion, a shell script stands in for LibreOffice through OfficeConverter::setProgram, a
 * setting that outlives the test unless it is cleared.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "model/SectionTable.h"
#include "platform/OfficeConverter.h"
#include "platform/ScriptedPrompter.h"
#include "platform/TextFile.h"
#include "print/DrawingScale.h"
#include "print/OdfDocument.h"
#include "print/TemplateFrameSize.h"
#include "print/TemplateFrames.h"
#include "support/QtPrinters.h"
#include "print/FrameMeasure.h"

namespace {

constexpr double kFramePt = 25.4 / 72;

РамкаДокумента box(const QString& text, double widthMm, double heightMm) {
    РамкаДокумента r;
    r.текст = text;
    r.ширина = widthMm;
    r.высота = heightMm;
    return r;
}

using Frame = ИзмереннаяРамка;

Frame measure(const QString& path, const QString& section) { return ИзмеритьРамку(path, section); }

}  // namespace

// The two minimums are taken independently, so the result need not be the size of any one box: the
// width 250 comes from the second box and the height 200 from the first. The 10 by 10 box would
// win both if its text were not checked first.
TEST(TemplateFrames, TwoMatchingBoxesGiveTheSmallestWidthAndTheSmallestHeight) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Чертеж.ott"));
    ДокументODF document;
    document.ДобавитьЗаголовок(QStringLiteral("Чертеж земельных участков"));
    document.ДобавитьРамку(box(QStringLiteral("Чертеж"), 300 * kFramePt, 200 * kFramePt));
    document.ДобавитьРамку(box(QStringLiteral("чертеж\nвторой"), 250 * kFramePt, 400 * kFramePt));
    document.ДобавитьРамку(box(QStringLiteral("Подпись"), 10, 10));
    ASSERT_TRUE(document.Записать(path));

    ScriptedPrompter prompter;
    const Frame f = measure(path, QStringLiteral("ЧертежУчастков"));
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_NEAR(f.width / kFramePt, 250, 0.01);
    EXPECT_NEAR(f.height / kFramePt, 200, 0.01);
}

// Only the start of the text counts, with leading blanks and case ignored: "  ЧЕРТЕЖ" fits, "план
// Чертеж" does not. The word must also belong to the section asked for, so "АбрисА" fits
// АбрисыТочек but not ЧертежУчастков, and an empty text fits nothing.
TEST(TemplateFrames, TheTextMustBeginWithAWordOfTheSection) {
    QStringList sections;
    QStringList words;
    СписокРамок(sections, words);
    struct Case {
        const char* text;
        const char* section;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"чертеж план", "ЧертежУчастков", true},
        {"  ЧЕРТЕЖ", "СхемаКПТ", true},
        {"план Чертеж", "ЧертежУчастков", false},
        {"АбрисА", "АбрисыТочек", true},
        {"абрисб точки 1-4", "АбрисыТочек", true},
        {"АбрисВ", "АбрисыТочек", true},
        {"АбрисГ", "АбрисыТочек", true},
        {"Чертеж", "АбрисыТочек", false},
        {"АбрисА", "ЧертежУчастков", false},
        {"Чертеж", "ОбразуемыеУчастки", false},
        {"", "ЧертежУчастков", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        НадписьДокумента n;
        n.текст = QString::fromUtf8(c.text);
        EXPECT_EQ(НадписьПодходит(n, false, QString::fromUtf8(c.section), sections, words), c.matches);
    }
}

TEST(TemplateFrames, ASpreadsheetBoxWithoutTextIsTestedOnItsAlternativeText) {
    QStringList sections;
    QStringList words;
    СписокРамок(sections, words);
    НадписьДокумента titled;
    titled.заголовок = QStringLiteral("Чертеж");
    НадписьДокумента described;
    described.описание = QStringLiteral("чертеж участка");
    // Either the title or the description is enough, but only with the second argument true, which
    // marks a spreadsheet. With false the same boxes are refused, since their own text is empty.
    for (const НадписьДокумента& n : {titled, described}) {
        EXPECT_TRUE(НадписьПодходит(n, true, QStringLiteral("ЧертежУчастков"), sections, words));
        EXPECT_FALSE(НадписьПодходит(n, false, QStringLiteral("ЧертежУчастков"), sections, words));
    }
    // Through a file: a spreadsheet whose box holds no text but is titled.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a2.ots"));
    ДокументODF sheet(ДокументODF::Вид::ЭлектроннаяТаблица, {420, 594, 10, 10, 10, 10});
    РамкаДокумента r = box(QString(), 390, 540);
    // With the text left empty, the title alone can make this box match. ИзмеритьРамку gets no
    // spreadsheet flag here, so it has to learn the kind of document from the file itself.
    r.заголовок = QStringLiteral("Чертеж");
    sheet.ДобавитьРамку(r);
    ASSERT_TRUE(sheet.Записать(path));
    const Frame f = measure(path, QStringLiteral("СхемаМежЗн"));
    EXPECT_NEAR(f.width, 390, 1e-6);
    EXPECT_NEAR(f.height, 540, 1e-6);
}

TEST(TemplateFrames, ReadsBoxesAndTextShapesInAnyUnit) {
    // Six shapes lead to four boxes: the rectangle without text and the frame holding only an
    // image are left out. The nested frame is a box of its own, and the last one has no fixed
    // size, only a minimum.
    const QByteArray content = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="o" xmlns:draw="d" xmlns:text="t" xmlns:svg="s" xmlns:fo="f">
 <office:body><office:text>
  <text:p><draw:frame svg:width="6cm" svg:height="2in"><draw:text-box><text:p>Чер<text:s/>теж<text:line-break/>А</text:p>
    <text:p>Б<draw:frame svg:width="1cm" svg:height="1cm"><draw:text-box><text:p>внутри</text:p></draw:text-box></draw:frame></text:p>
  </draw:text-box></draw:frame></text:p>
  <draw:g><draw:custom-shape svg:width="72pt" svg:height="6pc"><text:p>фигура</text:p></draw:custom-shape></draw:g>
  <draw:rect svg:width="10mm" svg:height="10mm"/>
  <text:p><draw:frame svg:width="5cm" svg:height="5cm"><draw:image/></draw:frame></text:p>
  <draw:frame><draw:text-box fo:min-width="3cm" fo:min-height="1cm"><text:p>растущая</text:p></draw:text-box></draw:frame>
 </office:text></office:body></office:document-content>)";
    QString error;
    const std::optional<QList<НадписьДокумента>> boxes = НадписиСодержимого(content, &error);
    ASSERT_TRUE(boxes) << error.toStdString();
    ASSERT_EQ(boxes->size(), 4);
    // The text:s element becomes a blank and the line break a newline, while the second paragraph
    // is joined with nothing between, hence "АБ". The nested frame's text stays out of the outer
    // box and comes next in the list.
    EXPECT_EQ((*boxes)[0].текст, QStringLiteral("Чер теж\nАБ"));
    EXPECT_DOUBLE_EQ((*boxes)[0].ширинаМм, 60);
    EXPECT_DOUBLE_EQ((*boxes)[0].высотаМм, 50.8);
    EXPECT_EQ((*boxes)[1].текст, QStringLiteral("внутри"));
    EXPECT_EQ((*boxes)[2].текст, QStringLiteral("фигура"));
    // Both sides are one inch: 72 points, and 6 picas of 12 points each.
    EXPECT_NEAR((*boxes)[2].ширинаМм, 25.4, 1e-9);
    EXPECT_NEAR((*boxes)[2].высотаМм, 25.4, 1e-9);
    // Without svg:width and svg:height the minimum size of the text box is taken.
    EXPECT_DOUBLE_EQ((*boxes)[3].ширинаМм, 30);
    EXPECT_DOUBLE_EQ((*boxes)[3].высотаМм, 10);
}

// A number needs a known absolute unit: a bare "12", the relative "3em" and plain letters all give
// 0 rather than an error. An exponent is accepted, so "1.5e1mm" is 15.
TEST(TemplateFrames, LengthsConvertToMillimetres) {
    const std::vector<std::pair<const char*, double>> cases = {
        {"17cm", 170}, {"170mm", 170}, {"1in", 25.4}, {"72pt", 25.4}, {"6pc", 25.4}, {"96px", 25.4},
        {"1.5e1mm", 15}, {"", 0},      {"abc", 0},    {"12", 0},      {"3em", 0}};
    for (const auto& [text, mm] : cases) {
        SCOPED_TRACE(text);
        EXPECT_NEAR(ДлинаВМм(QString::fromLatin1(text)), mm, 1e-9);
    }
}

TEST(TemplateFrames, ATemplateThatIsNoOfficeFileIsToldOnceAndGivesNoFrame) {
    QTemporaryDir folder;
    // The quotes and the dollar sign must come through into the message exactly as they are in the
    // file name.
    const QString path = folder.filePath(QStringLiteral("Чертеж \"$x\".ott"));
    ASSERT_TRUE(TextFile::writeBytes(path, QByteArrayLiteral("just text")));
    ScriptedPrompter prompter;
    const Frame f = measure(path, QStringLiteral("ЧертежУчастков"));
    EXPECT_EQ(f.width, 0);
    EXPECT_EQ(f.height, 0);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].icon, MessageIcon::Information);
    EXPECT_EQ(prompter.shown()[0].text,
              QStringLiteral("Не удается прочитать шаблон \"Чертеж \"$x\".ott\": Файл \"Чертеж \"$x\".ott\" не является "
                             "документом OpenDocument."));
}

// Zero is a size like any other for the minimum: the empty box wins over the 100 by 100 one
// instead of being skipped as not set.
TEST(TemplateFrames, AZeroSizeFrameGivesZero) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("z.ott"));
    ДокументODF document;
    document.ДобавитьРамку(box(QStringLiteral("Чертеж"), 100, 100));
    document.ДобавитьРамку(box(QStringLiteral("Чертеж"), 0, 0));
    ASSERT_TRUE(document.Записать(path));
    const Frame f = measure(path, QStringLiteral("ЧертежУчастков"));
    EXPECT_EQ(f.width, 0);
    EXPECT_EQ(f.height, 0);
}

TEST(TemplateFrames, AConversionThatFailsIsToldInOneMessageAndLeavesNoTemporaryFile) {
    QTemporaryDir folder;
    QTemporaryDir temp;
    // Temporary files go to a folder of this test's own, so that whatever the conversion leaves
    // behind can be seen at the end.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const QString soffice = folder.filePath(QStringLiteral("soffice"));
    ASSERT_TRUE(TextFile::writeBytes(soffice, "#!/bin/sh\nexit 1\n"));
    // The system needs the execute right to start the script, and the shell the read right to read
    // it.
    QFile::setPermissions(soffice, QFile::ReadOwner | QFile::ExeOwner);
    OfficeConverter::setProgram(soffice);
    const QString path = folder.filePath(QStringLiteral("Защищенный.doc"));
    ASSERT_TRUE(TextFile::writeBytes(path, "\xD0\xCF\x11\xE0"));
    ScriptedPrompter prompter;
    const Frame f = measure(path, QStringLiteral("ЧертежУчастков"));
    // Both process-wide settings are undone right after the measurement, before the checks, so
    // that later tests do not run the failing script or use a deleted folder.
    OfficeConverter::setProgram({});
    qunsetenv("TMPDIR");
    EXPECT_EQ(f.width, 0);
    EXPECT_EQ(f.height, 0);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("Не удается прочитать шаблон \"Защищенный.doc\": "
                                                           "LibreOffice не смог преобразовать в odt: Защищенный.doc.")});
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// LibreOffice takes its seconds over a .dot or .xlt template: the window thread goes on with its
// timers and paints meanwhile.
TEST(TemplateFrames, TheWindowThreadGoesOnWhileATemplateConverts) {
    QTemporaryDir folder;
    const QString soffice = folder.filePath(QStringLiteral("soffice"));
    ASSERT_TRUE(TextFile::writeBytes(soffice, "#!/bin/sh\nsleep 1\nexit 1\n"));
    QFile::setPermissions(soffice, QFile::ReadOwner | QFile::ExeOwner);
    OfficeConverter::setProgram(soffice);
    const QString path = folder.filePath(QStringLiteral("ЧертежА2.xlt"));
    ASSERT_TRUE(TextFile::writeBytes(path, "\xD0\xCF\x11\xE0"));
    ScriptedPrompter prompter;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    // Timeouts arrive only while this thread processes events, so a wait that blocked it would
    // leave ticks at 0. The script sleeps for a second, room for about 20 ticks at 50 ms; asking
    // for 5 allows for a busy machine.
    timer.start(50);
    measure(path, QStringLiteral("ЧертежУчастков"));
    timer.stop();
    OfficeConverter::setProgram({});
    EXPECT_GE(ticks, 5);
    EXPECT_EQ(prompter.texts().size(), 1);
}

TEST(TemplateFrames, PathsBecomeFileUrlsWithoutEncoding) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"C:\\Шаблоны\\Чертеж.ott", "file:///C:/Шаблоны/Чертеж.ott"},
        {"\\\\host\\share\\t.ott", "file://///host/share/t.ott"},
        {"file:///C:\\a b\\t.ott", "file:///C:/a b/t.ott"},
        {"/home/u/Шаблоны/a.ott", "file:////home/u/Шаблоны/a.ott"},
    };
    for (const auto& [path, url] : cases)
        EXPECT_EQ(ПутьВURL(path), url) << path.toStdString();
}
