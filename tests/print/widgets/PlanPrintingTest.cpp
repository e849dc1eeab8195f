#include <gtest/gtest.h>

#include "model/SectionTable.h"
#include "plan/DescriptionEnvironment.h"
#include "platform/OdfPackage.h"
#include "platform/OfficeConverter.h"
#include "platform/Paths.h"
#include "platform/ScriptedShell.h"
#include "print/OdfDocument.h"
#include "print/PlanPrinting.h"
#include "print/TemplateFill.h"
#include "support/PlanFixture.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

namespace plan_printing_test {

QString contentOf(const QString& path) {
    std::unique_ptr<OdfPackage> package = OdfPackage::open(path);
    if (!package)
        return {};
    const std::optional<QByteArray> content = package->part(QStringLiteral("content.xml"));
    return content ? QString::fromUtf8(*content) : QString();
}

// The pictures a document holds.
QList<QImage> picturesOf(const QString& path) {
    QList<QImage> result;
    std::unique_ptr<OdfPackage> package = OdfPackage::open(path);
    if (!package)
        return result;
    for (const QString& entry : package->archive().entries())
        if (entry.startsWith(QStringLiteral("Pictures/")))
            result.append(QImage::fromData(*package->part(entry)));
    return result;
}

// Positions of the texts in order; -1 for a text not found after the one before.
QList<qsizetype> positions(const QString& text, const QStringList& parts) {
    QList<qsizetype> result;
    qsizetype from = 0;
    for (const QString& p : parts) {
        const qsizetype at = from < 0 ? -1 : text.indexOf(p, from);
        result.append(at);
        from = at < 0 ? -1 : at + p.size();
    }
    return result;
}

}  // namespace plan_printing_test

// A generation-8 plan: the title sheet with the purpose of the works (a symbol tag in it), the
// measurements with a table of methods (an empty row among its rows), the drawing of plots with
// a 50 m square at 1:500. The documents go to a folder of the test.
class PlanPrinting : public PlanFixture<СредаОписаний> {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        задать("КРЦель", "Уточнение границ<ENTER>площадь S<sqrt>");
        задать("МППутьДокументы", folder.path());
        строки("ИРМетод", {{":ЗУ1", "н1-н4", "Геодезический метод"}, {"", "", ""}, {":ЗУ2", "н5", "Метод спутниковых геодезических измерений"}});
        строки("ЧУТочки", {{":ЗУ1", "н1", "1000", "2000", "точка", "черный", "сплошная", "черный"},
                           {":ЗУ1", "н2", "1000", "2050", "точка", "черный", "сплошная", "черный"},
                           {":ЗУ1", "н3", "950", "2050", "точка", "черный", "сплошная", "черный"},
                           {":ЗУ1", "н4", "950", "2000", "точка", "черный", "сплошная", "черный"},
                           {":ЗУ1", "н1", "1000", "2000", "точка", "черный", "сплошная", "черный"}});
        задать("ЧУМасштаб", "500");
        for (int s : {РазделТитульныйЛист, РазделИзмеренияРасчеты, РазделЧертежУчастков})
            m_plan.УстановитьПечать(s, 1, true);
        m_plan.УстановитьПланИзменен(false);
    }
    ИтогПечати напечатать(ОфисПечати офис) {
        ПечатьПлана печать(m_plan, m_env.описания(), m_rasters, "План 1");
        return печать.Напечатать(офис);
    }

    QTemporaryDir folder;
    RecordingDocumentOpener opener;
};

}  // namespace

TEST_F(PlanPrinting, EveryMarkedSectionBecomesItsPaperFormAndOpens) {
    using namespace plan_printing_test;
    const ИтогПечати итог = напечатать(ОфисПечати::Writer);
    EXPECT_TRUE(итог.ошибки.isEmpty()) << итог.ошибки.join("\n").toStdString();
    ASSERT_EQ(итог.документы.size(), 3);
    EXPECT_EQ(QFileInfo(итог.документы[0]).fileName(), "План 1 " + РазделЯрлык(РазделТитульныйЛист) + ".odt");
    EXPECT_EQ(QFileInfo(итог.документы[0]).path(), folder.path());
    EXPECT_EQ(opener.opened(), итог.документы);
    EXPECT_FALSE(m_plan.ПланИзменен());

    // The title sheet: its title, the caption without its marks, the value with its symbol.
    const QString title = contentOf(итог.документы[0]);
    EXPECT_NE(title.indexOf(ЗаголовокРаздела(РазделТитульныйЛист)), -1);
    EXPECT_NE(title.indexOf("2. Цель кадастровых работ"), -1);
    EXPECT_NE(title.indexOf("Уточнение границ<text:line-break/>площадь S√"), -1) << title.toStdString();
    EXPECT_EQ(title.indexOf("<sqrt>"), -1);

    // The measurements: the table's caption, its header, the rows numbered without the empty one.
    const QString measures = contentOf(итог.документы[1]);
    EXPECT_NE(measures.indexOf("table:table-header-rows"), -1);
    const QList<qsizetype> order = positions(
        measures, {"1. Метод определения координат", "Кадастровый номер или обозначение земельного участка",
                   "table:table-header-rows", ">1<", ":ЗУ1", "Геодезический метод", ">2<", ":ЗУ2",
                   "Метод спутниковых геодезических измерений"});
    for (int i = 0; i < order.size(); ++i)
        EXPECT_GE(order[i], 0) << i;
    EXPECT_EQ(measures.indexOf(">3<"), -1);

    // The drawing: the picture in the frame of the default template, the scale beneath; at 1:500
    // the square's 50 m side is 100 mm on paper.
    const QString drawing = contentOf(итог.документы[2]);
    EXPECT_NE(drawing.indexOf("Pictures/picture1.png"), -1);
    EXPECT_NE(drawing.indexOf("Масштаб 1:500"), -1);
    const QList<QImage> pictures = picturesOf(итог.документы[2]);
    ASSERT_EQ(pictures.size(), 1);
    const QImage& picture = pictures[0];
    const double pxPerMm = picture.dotsPerMeterX() / 1000.0;
    ASSERT_GT(pxPerMm, 1);
    const int y = picture.height() / 2;
    QList<int> dark;
    for (int x = 0; x < picture.width(); ++x)
        if (qGray(picture.pixel(x, y)) < 128 && (dark.isEmpty() || x > dark.last() + 3))
            dark.append(x);
    ASSERT_GE(dark.size(), 2);
    EXPECT_NEAR((dark.last() - dark.first()) / pxPerMm, 100.0, 1.5);
    if (!screenshotFolder().isEmpty()) {
        picture.save(screenshotFolder() + "/printed-drawing.png");
        // The documents as PDF pages, to be looked at.
        if (OfficeConverter::program())
            OfficeConverter::convert(итог.документы, "pdf", screenshotFolder());
    }
}

TEST_F(PlanPrinting, ASecondRunWritesFreeCopiesAndAnInstanceNumber) {
    using namespace plan_printing_test;
    добавить(РазделОбразуемыеУчастки, 2);
    m_plan.УстановитьПечать(РазделОбразуемыеУчастки, 2, true);
    for (int s : {РазделИзмеренияРасчеты, РазделЧертежУчастков})
        m_plan.УстановитьПечать(s, 1, false);
    напечатать(ОфисПечати::Writer);
    const ИтогПечати again = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(again.документы.size(), 2);
    EXPECT_EQ(QFileInfo(again.документы[0]).fileName(), "План 1 " + РазделЯрлык(РазделТитульныйЛист) + " (1).odt");
    EXPECT_EQ(QFileInfo(again.документы[1]).fileName(),
              "План 1 " + QString(РазделЯрлык(РазделОбразуемыеУчастки)).remove(u'*') + " 2 (1).odt");
    EXPECT_EQ(СвободноеИмяДокумента(folder.filePath("нет.odt")), folder.filePath("нет.odt"));
}

TEST_F(PlanPrinting, AUserTemplateIsFilledRowByRowWithThePictureInItsBox) {
    using namespace plan_printing_test;
    // The template: a label of another section, a row of column labels, the drawing box, and a
    // script that must not travel into the document.
    добавить(РазделОбразуемыеУчастки, 1);
    задать("ОУНомерЗемУч", ":ЗУ1");
    ДокументODF шаблон;
    шаблон.ДобавитьАбзац("Участок <ОУНомерЗемУч>, <delta>");
    шаблон.ДобавитьТаблицу({"Точка", "X", "Y"}, {{"<ЧУНомерТочки>", "<ЧУX>", "<ЧУY>"}});
    РамкаДокумента рамка;
    рамка.текст = "Чертеж участка";
    рамка.ширина = 100;
    рамка.высота = 50;
    шаблон.ДобавитьРамку(рамка);
    QByteArray content = шаблон.content();
    content.replace("<office:automatic-styles>",
                    "<office:scripts><office:event-listeners><script:event-listener "
                    "xmlns:script=\"urn:oasis:names:tc:opendocument:xmlns:script:1.0\" script:language=\"ooo:script\" "
                    "script:event-name=\"dom:load\" xlink:href=\"vnd.sun.star.script:Standard.Module1.Run\"/>"
                    "</office:event-listeners></office:scripts><office:automatic-styles>");
    OdfPackageWriter package(OdfPackageWriter::mediaTypeFor("ott"));
    package.addPart("content.xml", content);
    package.addPart("styles.xml", шаблон.styles());
    package.addPart("Basic/Standard/Module1.xml", "<module/>");
    const QString путьШаблона = folder.filePath("Мой шаблон.ott");
    ASSERT_TRUE(package.write(путьШаблона));
    задать("ШБЧертеж", путьШаблона);
    for (int s : {РазделТитульныйЛист, РазделИзмеренияРасчеты})
        m_plan.УстановитьПечать(s, 1, false);

    const ИтогПечати итог = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
    const QString text = contentOf(итог.документы[0]);
    EXPECT_NE(text.indexOf("Участок :ЗУ1, ∆"), -1) << text.toStdString();
    const QList<qsizetype> rows = positions(text, {">н1<", ">1000<", ">2000<", ">н2<", ">2050<", ">н3<", ">н4<", ">н1<"});
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_GE(rows[i], 0) << i;
    EXPECT_EQ(text.indexOf("ЧУНомерТочки"), -1);
    EXPECT_EQ(text.indexOf("Чертеж участка"), -1);
    EXPECT_NE(text.indexOf("draw:image"), -1);
    EXPECT_EQ(text.indexOf("event-listener"), -1);
    EXPECT_EQ(text.indexOf("vnd.sun.star.script"), -1);
    std::unique_ptr<OdfPackage> written = OdfPackage::open(итог.документы[0]);
    ASSERT_TRUE(written);
    EXPECT_FALSE(written->contains("Basic/Standard/Module1.xml"));
    EXPECT_EQ(written->mimeType(), "application/vnd.oasis.opendocument.text");
    // The picture keeps its proportions inside the 100 x 50 mm box: its height is the box's.
    const QRegularExpression frame(
        "draw:frame[^>]*svg:width=\"([0-9.]+)mm\" svg:height=\"([0-9.]+)mm\"[^>]*><draw:image");
    const QRegularExpressionMatch m = frame.match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    EXPECT_NEAR(m.captured(2).toDouble(), 50, 0.01);
    EXPECT_LE(m.captured(1).toDouble(), 100.001);
}

TEST_F(PlanPrinting, ReadyPicturesMissingFilesAndEachPictureItsOwnPart) {
    using namespace plan_printing_test;
    for (int s : {РазделТитульныйЛист, РазделИзмеренияРасчеты})
        m_plan.УстановитьПечать(s, 1, false);
    // A missing ready picture: the warning names the file; no picture goes in.
    задать("КРЧертежУчастковЧертеж", folder.filePath("нет такого.png"));
    ИтогПечати итог = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 1);
    EXPECT_TRUE(m_status.texts().contains("Файл изображения не найден."));
    EXPECT_TRUE(m_prompter.texts().contains("Изображение не будет вставлено в документ, т.к. файл не найден: " +
                                            folder.filePath("нет такого.png")));
    EXPECT_EQ(contentOf(итог.документы[0]).indexOf("draw:image"), -1);

    // A file that is no image.
    QFile text(folder.filePath("рисунок.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("это не рисунок");
    text.close();
    задать("КРЧертежУчастковЧертеж", text.fileName());
    итог = напечатать(ОфисПечати::Writer);
    EXPECT_TRUE(m_status.texts().contains("Неверный формат файла изображения."));
    EXPECT_EQ(contentOf(итог.документы[0]).indexOf("draw:image"), -1);

    // A ready picture 400 x 200 in the 180 x 230 mm frame; two instances, two pictures.
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(folder.filePath("готовый.png")));
    задать("КРЧертежУчастковЧертеж", "готовый.png");  // a bare name: under "Растры"
    QDir().mkpath(Paths::inDataRoot("Растры"));
    ASSERT_TRUE(QFile::copy(folder.filePath("готовый.png"), Paths::inDataRoot("Растры") + "/готовый.png"));
    добавить(РазделЧертежУчастков, 2);
    задать("КРЧертежУчастковЧертеж", "готовый.png", 2);
    m_plan.УстановитьПечать(РазделЧертежУчастков, 2, true);
    итог = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 2);
    for (const QString& doc : итог.документы) {
        const QList<QImage> pictures = picturesOf(doc);
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_EQ(pictures[0].size(), QSize(400, 200));
        const QString c = contentOf(doc);
        EXPECT_NE(c.indexOf("svg:width=\"180.000mm\" svg:height=\"90.000mm\""), -1) << c.toStdString();
    }
}

TEST_F(PlanPrinting, AnUnwritableFolderIsToldAndNothingIsWritten) {
    задать("МППутьДокументы", "/proc/нет/папки");
    const ИтогПечати итог = напечатать(ОфисПечати::Writer);
    EXPECT_TRUE(итог.документы.isEmpty());
    ASSERT_EQ(m_prompter.texts().size(), 1);
    EXPECT_TRUE(m_prompter.texts()[0].contains("/proc/нет/папки"));
    EXPECT_TRUE(opener.opened().isEmpty());
}

TEST_F(PlanPrinting, AutoPrintWithoutAPrinterSaysSoAndKeepsTheDocuments) {
    задать("МПАвтоПечать", "1");
    m_plan.УстановитьПечать(РазделИзмеренияРасчеты, 1, false);
    m_plan.УстановитьПечать(РазделЧертежУчастков, 1, false);
    ПечатьПлана печать(m_plan, m_env.описания(), m_rasters, "План 1");
    QStringList sent;
    печать.установитьПринтер([&](const QStringList& files, QString& error) {
        sent = files;
        error = "Документы не отправлены на печать: принтер по умолчанию не найден (" + QFileInfo(files[0]).fileName() + ").";
        return false;
    });
    const ИтогПечати итог = печать.Напечатать(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 1);
    EXPECT_EQ(sent, итог.документы);
    EXPECT_TRUE(opener.opened().isEmpty());
    ASSERT_FALSE(m_prompter.texts().isEmpty());
    EXPECT_TRUE(m_prompter.texts().last().contains(QFileInfo(итог.документы[0]).fileName()));
    EXPECT_TRUE(QFileInfo::exists(итог.документы[0]));
}

// Word, Excel and PDF through LibreOffice, read back.
TEST_F(PlanPrinting, WordExcelAndPdfComeOutThroughLibreOffice) {
    using namespace plan_printing_test;
    if (!OfficeConverter::program())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    задать("МПДокументыPDF", "1");
    m_plan.УстановитьПечать(РазделЧертежУчастков, 1, false);
    const ИтогПечати word = напечатать(ОфисПечати::Word);
    ASSERT_EQ(word.документы.size(), 2) << word.ошибки.join("\n").toStdString();
    for (const QString& doc : word.документы) {
        EXPECT_TRUE(doc.endsWith(".doc"));
        EXPECT_TRUE(QFileInfo::exists(QFileInfo(doc).path() + "/" + QFileInfo(doc).completeBaseName() + ".pdf"));
    }
    const ИтогПечати excel = напечатать(ОфисПечати::Excel);
    ASSERT_EQ(excel.документы.size(), 2) << excel.ошибки.join("\n").toStdString();
    EXPECT_TRUE(excel.документы[1].endsWith(".xls"));

    // Read back: the .doc and the .xls as text.
    QTemporaryDir back;
    const OfficeConverter::Result docText =
        OfficeConverter::convert({word.документы[0]}, "txt:Text (encoded):UTF8", back.path());
    ASSERT_TRUE(docText.succeeded()) << docText.error.toStdString();
    QFile t(docText.outputs[0]);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(t.readAll()).contains("площадь S√"));
    const OfficeConverter::Result sheet = OfficeConverter::convert({excel.документы[1]}, "csv:Text - txt - csv (StarCalc):44,34,76", back.path());
    ASSERT_TRUE(sheet.succeeded()) << sheet.error.toStdString();
    QFile c(sheet.outputs[0]);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(c.readAll());
    EXPECT_TRUE(csv.contains("Геодезический метод")) << csv.toStdString();
}
