#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

#include "geometry/PointSet.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/DescriptionEnvironment.h"
#include "platform/OdfPackage.h"
#include "platform/OfficeConverter.h"
#include "platform/Paths.h"
#include "platform/ScriptedShell.h"
#include "print/DocumentPictures.h"
#include "print/DrawingScale.h"
#include "print/OdfDocument.h"
#include "print/PlanPrinting.h"
#include "print/PrintTemplates.h"
#include "print/TemplateFill.h"
#include "support/PlanFixture.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"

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
    // A raster registered under the drawing whose file is nowhere: the print names it.
    void растрБезФайла(const QString& файл) {
        РастрРаздела растр;
        растр.ФайлРастра = файл;
        растр.Зарегистрирован = true;
        растр.МинX = 940;
        растр.МаксX = 1010;
        растр.МинY = 1990;
        растр.МаксY = 2060;
        m_rasters.записать(РазделЧертежУчастков, 1, растр);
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
    // The picture keeps its proportions inside the 100 x 50 mm box: its height is the box's, the
    // frame around it larger by the box's 0.26 mm border on each side.
    const QRegularExpression frame(
        "draw:frame[^>]*svg:width=\"([0-9.]+)mm\" svg:height=\"([0-9.]+)mm\"[^>]*><draw:image");
    const QRegularExpressionMatch m = frame.match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    EXPECT_NEAR(m.captured(2).toDouble(), 50 + 2 * 0.26, 0.01);
    EXPECT_LE(m.captured(1).toDouble(), 100 + 2 * 0.26 + 0.001);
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
        // The 180 x 90 mm picture, its frame larger by the 0.26 mm border on each side.
        EXPECT_NE(c.indexOf("svg:x=\"-0.260mm\" svg:y=\"69.740mm\" svg:width=\"180.520mm\" svg:height=\"90.520mm\""),
                  -1)
            << c.toStdString();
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
    печать.установитьПринтер([&](const QStringList& files, QString* error) {
        sent = files;
        *error = "Документы не отправлены на печать: принтер по умолчанию не найден (" + QFileInfo(files[0]).fileName() + ").";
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
    // The drawing sheet goes to Excel too: its A2 sheet converted to .xls (and from it the PDF)
    // is one page.
    m_plan.УстановитьПечать(РазделЧертежУчастков, 1, true);
    const ИтогПечати excel = напечатать(ОфисПечати::Excel);
    ASSERT_EQ(excel.документы.size(), 3) << excel.ошибки.join("\n").toStdString();
    EXPECT_TRUE(excel.документы[1].endsWith(".xls"));
    EXPECT_TRUE(excel.документы[2].endsWith(".xls"));
    const QFileInfo drawing(excel.документы[2]);
    QFile drawingPdf(drawing.path() + "/" + drawing.completeBaseName() + ".pdf");
    ASSERT_TRUE(drawingPdf.open(QIODevice::ReadOnly));
    const QString pdfText = QString::fromLatin1(drawingPdf.readAll());
    EXPECT_EQ(pdfText.count(QRegularExpression("/Type\\s*/Page[^s]")), 1) << "pages of the Excel drawing sheet";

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

namespace {

namespace default_forms_test {

// The dark (not near-white) pixels of an image among those whose colour passes the test.
int countPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

bool red(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
bool dark(QRgb c) { return qGray(c) < 128; }

}  // namespace default_forms_test

}  // namespace

// The title sheet prints what the engineer signs: the readable customer once, the engineer's
// fields and not his stored record, no setting of the program, the signature block last.
TEST_F(PlanPrinting, TheDefaultFormPrintsReadableTextsOnceAndEndsTheTitleWithTheSignatureBlock) {
    using namespace plan_printing_test;
    задать("МПВерсияXML", "Версия 08");
    задать("ТЛСведИн", "Ф'Физическое лицо'Кузнецова'Анна'Петровна'123-456-789 01'8-912-000-00-00");
    задать("КИФИО", "Кузнецова Анна Петровна");
    задать("КИДата", "14.02.2025");
    задать("КРЗаказчикXML",
           "<Clients><Client><Person><FamilyName>Соколов</FamilyName><FirstName>Андрей</FirstName>"
           "<Patronymic>Викторович</Patronymic><SNILS>11223344595</SNILS></Person></Client></Clients>");
    задать("КРЗаказчик", "Соколов Андрей Викторович");
    // The formed plot: its address kept as XML and as text, the classifier switch, a contour.
    задать("ОУНомерЗемУч", ":ЗУ1");
    задать("ОУАдрес", "<Address><Region>69</Region><Note>Тверская область, г. Тверь</Note></Address>");
    задать("ОУАдресЗемУч", "Тверская область, г. Тверь, ул. Садовая, 5");
    задать("ОУВидИспользованияНовыйДАПр", "по классификатору");
    задать("ОУВидИспользованияВидНовый", "Для индивидуального жилищного строительства");
    строки("ОУТочкиЗемУч", {{":ЗУ1(1)"},
                             {"н1", "1000.00", "2000.00", "0.10"},
                             {"н2", "1000.00", "2050.00", "0.10"},
                             {"н3", "950.00", "2050.00", "0.10"},
                             {"н1", "1000.00", "2000.00", "0.10"},
                             {":ЗУ1(2)"},
                             {"н4", "900.00", "2000.00", "0.10"}});
    m_plan.УстановитьПечать(РазделОбразуемыеУчастки, 1, true);
    for (int s : {РазделИзмеренияРасчеты, РазделЧертежУчастков})
        m_plan.УстановитьПечать(s, 1, false);

    const ИтогПечати итог = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 2) << итог.ошибки.join("\n").toStdString();
    const QString title = contentOf(итог.документы[0]);
    EXPECT_EQ(title.indexOf("Физическое лицо"), -1) << "the engineer's stored record";
    EXPECT_EQ(title.indexOf("'"), -1);
    EXPECT_EQ(title.indexOf("11223344595"), -1) << "the customer's sub-document";
    EXPECT_EQ(title.count("Соколов Андрей Викторович"), 1);
    EXPECT_EQ(title.indexOf("Формировать электронный документ версии"), -1);
    EXPECT_EQ(title.indexOf("Версия 08"), -1);
    EXPECT_EQ(title.indexOf("Файл шаблона документа"), -1);
    // The signature block after every field, filled with the engineer and the date.
    const QList<qsizetype> order =
        positions(title, {"Кузнецова Анна Петровна", "Подпись", "Дата",
                          "Место для оттиска печати (при наличии) кадастрового инженера", "Кузнецова Анна Петровна",
                          "14.02.2025"});
    for (int i = 0; i < order.size(); ++i)
        EXPECT_GE(order[i], 0) << i << title.toStdString();

    const QString formed = contentOf(итог.документы[1]);
    EXPECT_EQ(formed.indexOf("<Address"), -1);
    EXPECT_EQ(formed.indexOf("&lt;Address"), -1);
    EXPECT_EQ(formed.indexOf(">69<"), -1) << "the address sub-document";
    EXPECT_EQ(formed.count("Тверская область, г. Тверь, ул. Садовая, 5"), 1);
    EXPECT_EQ(formed.indexOf("указывается"), -1) << "the switch of the classifier";
    EXPECT_NE(formed.indexOf("Для индивидуального жилищного строительства"), -1);
    // Contour headings across the table, unnumbered; the points numbered 1 to 5.
    const QRegularExpression heading("table:number-columns-spanned=\"6\"[^>]*>\\s*<text:p[^>]*>(:ЗУ1\\(\\d\\))<");
    QStringList headings;
    for (QRegularExpressionMatchIterator it = heading.globalMatch(formed); it.hasNext();)
        headings << it.next().captured(1);
    EXPECT_EQ(headings, (QStringList{":ЗУ1(1)", ":ЗУ1(2)"})) << formed.toStdString();
    const QList<qsizetype> rows = positions(formed, {":ЗУ1(1)", ">1<", ">н1<", ">2<", ">н2<", ">4<", ">н1<",
                                                     ":ЗУ1(2)", ">5<", ">н4<"});
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_GE(rows[i], 0) << i;
    EXPECT_EQ(formed.indexOf(">6<"), -1);
}

// A plot with a hole: the printed point list marks where each of its rings begins, across the
// table, in the words the program asks about rings in: its outer boundary and its inner one (the
// hole), never "Контур" as a contour of its own; two rings side by side under one designation are
// its contours; a plot of one ring gets no mark (the contours of a plot of several are headed as
// before). A row of adjacent plots naming points the plot does not have prints as it stands and is
// named among the print's remarks.
TEST_F(PlanPrinting, TheRingsOfAPlotWithAHoleAreMarkedAndForeignNeighbourRowsSaid) {
    using namespace plan_printing_test;
    задать("МПВерсияXML", "Версия 08");
    задать("ОУНомерЗемУч", ":ЗУ1");
    // A closed triangle of points `first` to `first + 2`: its north-west corner (x, y), then `side`
    // metres east, then `side` south of that.
    const auto треугольник = [](int first, double x, double y, double side) {
        const auto row = [](int n, double px, double py) {
            return QStringList{QString::number(n), QString::number(px, 'f', 2), QString::number(py, 'f', 2), "0.10"};
        };
        return QList<QStringList>{row(first, x, y), row(first + 1, x, y + side), row(first + 2, x - side, y + side),
                                  row(first, x, y)};
    };
    const QList<QStringList> пустая{{"", "", "", ""}};
    строки("ОУТочкиЗемУч", треугольник(1, 1000, 2000, 100) + пустая + треугольник(4, 980, 2060, 10));
    строки("ОУСведСмеж", {{"1-2", "26:04:170401:5"}, {"13-12,12-11", "26:04:170401:131"}});
    m_plan.УстановитьПечать(РазделОбразуемыеУчастки, 1, true);
    for (int s : {РазделТитульныйЛист, РазделИзмеренияРасчеты, РазделЧертежУчастков})
        m_plan.УстановитьПечать(s, 1, false);
    const ИтогПечати итог = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
    const QString formed = contentOf(итог.документы[0]);
    const QRegularExpression heading(
        "table:number-columns-spanned=\"6\"[^>]*>\\s*<text:p[^>]*>(Контур \\d|Внешняя граница|Внутренняя граница)<");
    const auto headingsOf = [&heading](const QString& content) {
        QStringList headings;
        for (QRegularExpressionMatchIterator it = heading.globalMatch(content); it.hasNext();)
            headings << it.next().captured(1);
        return headings;
    };
    EXPECT_EQ(headingsOf(formed), (QStringList{"Внешняя граница", "Внутренняя граница"})) << formed.toStdString();
    const QList<qsizetype> rows =
        positions(formed, {"Внешняя граница", ">1<", ">3<", "Внутренняя граница", ">4<", ">6<"});
    for (int i = 1; i < rows.size(); ++i)
        EXPECT_GT(rows[i], rows[i - 1]) << i;
    // The print's remarks name the foreign row, not the one whose points the plot has.
    EXPECT_FALSE(итог.замечания.join("\n").contains("строка 1 (")) << итог.замечания.join("\n").toStdString();
    EXPECT_TRUE(итог.замечания.join("\n").contains("строка 2 (13-12,12-11): точек 13, 12, 11 нет в таблице точек участка"))
        << итог.замечания.join("\n").toStdString();
    EXPECT_NE(formed.indexOf("13-12,12-11"), -1) << "the row prints as it stands";

    // Two rings side by side, neither inside the other: the plot's two contours.
    строки("ОУТочкиЗемУч", треугольник(1, 1000, 2000, 100) + пустая + треугольник(4, 1000, 3000, 100));
    const ИтогПечати рядом = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(рядом.документы.size(), 1);
    EXPECT_EQ(headingsOf(contentOf(рядом.документы[0])), (QStringList{"Контур 1", "Контур 2"}));

    // One ring: no mark.
    строки("ОУТочкиЗемУч", треугольник(1, 1000, 2000, 100));
    const ИтогПечати один = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(один.документы.size(), 1);
    EXPECT_TRUE(headingsOf(contentOf(один.документы[0])).isEmpty());
}

// The point list of an adjacent plot whose boundary is typed in pieces (the L of 20 x 60 and 20 x 40:
// 1-2-3, 3-4-5, 5-6-1, each junction point typed at the end of one piece and the start of the next,
// an empty row between): printed as typed, each piece headed across the table by its number and the
// points it runs between, so that the junction printed twice reads as the end of one piece and the
// start of the next, not as a point typed twice nor as three contours; a marker between the pieces
// prints as it stands. The same ring typed whole in one piece gets no heading, nor does a plot's
// ring with an empty row inside (a gap the reading names, not a second contour).
TEST_F(PlanPrinting, ThePiecesOfAnAdjacentPlotsBoundaryAreHeadedWhereEachBegins) {
    using namespace plan_printing_test;
    задать("МПВерсияXML", "Версия 08");
    задать("УУНомерЗемУч", ":1");
    const auto у = [](const char* n, int x, int y) {
        return QStringList{n, n, QString::number(x), QString::number(y), QString::number(x), QString::number(y), "0.10"};
    };
    const QStringList L1 = у("1", 0, 0), L2 = у("2", 0, 60), L3 = у("3", 20, 60), L4 = у("4", 20, 40),
                      L5 = у("5", 40, 40), L6 = у("6", 40, 0), пусто{""};
    m_plan.УстановитьПечать(РазделУточняемыеУчастки, 1, true);
    for (int s : {РазделТитульныйЛист, РазделИзмеренияРасчеты, РазделЧертежУчастков})
        m_plan.УстановитьПечать(s, 1, false);
    // The printed point list of the rows typed: a heading row's text, or a point row's designation,
    // in order.
    const auto список = [&](const QList<QStringList>& typed, bool adjacent) {
        таблица("УУТочки").setRows(1);
        строки("УУТочки", typed);
        задать("УУЭтоСмежник", НайтиВКлассификатореТекст(adjacent ? "-1" : "0", "dVidUU2017"));
        const ИтогПечати итог = напечатать(ОфисПечати::Writer);
        EXPECT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
        const QString content = итог.документы.isEmpty() ? QString() : contentOf(итог.документы[0]);
        const qsizetype table = content.indexOf("Сведения о характерных точках границы уточняемого");
        const QRegularExpression row("<table:table-row[^>]*>(.*?)</table:table-row>");
        const QRegularExpression cell("<table:table-cell[^>]*>(.*?)</table:table-cell>");
        const QRegularExpression tag("<[^>]*>");
        QStringList rows;
        for (QRegularExpressionMatchIterator it = row.globalMatch(content, std::max<qsizetype>(table, 0)); it.hasNext();) {
            const QRegularExpressionMatch r = it.next();
            QStringList cells;
            for (QRegularExpressionMatchIterator c = cell.globalMatch(r.captured(1)); c.hasNext();)
                cells << c.next().captured(1).remove(tag).trimmed();
            if (cells.size() == 1)
                rows << cells[0];
            else if (cells.size() > 2 && cells[0] != "№")
                rows << cells[1];
            if (r.captured(1).contains("table-header") || cells.isEmpty())
                break;
        }
        return rows;
    };
    EXPECT_EQ(список({L1, L2, L3, пусто, L3, L4, L5, пусто, L5, L6, L1}, true), (QStringList{"Часть границы 1 (от точки 1 до точки 3)", "1", "2", "3",
                                         "Часть границы 2 (от точки 3 до точки 5)", "3", "4", "5",
                                         "Часть границы 3 (от точки 5 до точки 1)", "5", "6", "1"}));
    EXPECT_EQ(список({L1, L2, L3, L4, {"(2)"}, L4, L5, L6, L1}, true), (QStringList{"Часть границы 1 (от точки 1 до точки 4)", "1", "2", "3", "4", "(2)",
                                         "Часть границы 2 (от точки 4 до точки 1)", "4", "5", "6", "1"}));
    EXPECT_EQ(список({L1, L2, L3, L4, L5, L6, L1}, true), (QStringList{"1", "2", "3", "4", "5", "6", "1"}));
    // A plot's own ring with an empty row inside: one ring, no heading.
    EXPECT_EQ(список({L1, L2, L3, пусто, L4, L5, L6, L1}, false), (QStringList{"1", "2", "3", "4", "5", "6", "1"}));
}

// With «Печатать прочерки...» an empty field of the form prints its dash; without, nothing.
TEST_F(PlanPrinting, EmptyFieldsPrintTheirDashOnlyWhenThePlanAsks) {
    using namespace plan_printing_test;
    for (int s : {РазделИзмеренияРасчеты, РазделЧертежУчастков})
        m_plan.УстановитьПечать(s, 1, false);
    задать("КИТелефон", "");
    const QString caption = "Контактный телефон";
    ИтогПечати итог = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 1);
    EXPECT_EQ(contentOf(итог.документы[0]).indexOf(caption), -1);
    задать("МППечататьПрочерки", "1");
    итог = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 1);
    const QString title = contentOf(итог.документы[0]);
    const QList<qsizetype> at = positions(title, {caption, ">-<"});
    EXPECT_GE(at[1], 0) << title.toStdString();
    // Settings stay out with dashes too.
    EXPECT_EQ(title.indexOf("Формировать электронный документ версии"), -1);
}

// Sketches А and В hold points, Б and Г none: two drawings, two empty boxes, no frame word.
TEST_F(PlanPrinting, EachSketchBoxDrawsItsOwnTablesAndAnEmptyBoxIsEmptied) {
    using namespace plan_printing_test;
    using namespace default_forms_test;
    for (int s : {РазделТитульныйЛист, РазделИзмеренияРасчеты, РазделЧертежУчастков})
        m_plan.УстановитьПечать(s, 1, false);
    m_plan.УстановитьПечать(РазделАбрисыТочек, 1, true);
    задать("АбрисМасштаб", "500");
    // А: a 20 m square; В: a 20 m line of two points.
    строки("АбрисАТочки", {{":ЗУ1", "н1", "1000", "2000", "точка", "черный", "сплошная", "черный"},
                            {":ЗУ1", "н2", "1000", "2020", "точка", "черный", "сплошная", "черный"},
                            {":ЗУ1", "н3", "980", "2020", "точка", "черный", "сплошная", "черный"},
                            {":ЗУ1", "н4", "980", "2000", "точка", "черный", "сплошная", "черный"},
                            {":ЗУ1", "н1", "1000", "2000", "точка", "черный", "сплошная", "черный"}});
    строки("АбрисВТочки", {{":ЗУ1", "н7", "500", "700", "точка", "черный", "сплошная", "красный"},
                            {":ЗУ1", "н8", "500", "720", "точка", "черный", "сплошная", "красный"}});
    const ИтогПечати итог = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
    const QString text = contentOf(итог.документы[0]);
    // No frame word is left as text (the boxes keep their names).
    for (const char* word : {"АбрисА", "АбрисБ", "АбрисВ", "АбрисГ"})
        EXPECT_EQ(text.indexOf(">" + QString::fromUtf8(word)), -1) << word;
    EXPECT_EQ(text.count("<draw:image"), 2);
    EXPECT_EQ(text.count("<draw:text-box"), 4) << "the two empty boxes stay as boxes; a scale line under each drawing";
    EXPECT_EQ(text.count("Масштаб 1:500"), 2);
    const QList<QImage> pictures = picturesOf(итог.документы[0]);
    ASSERT_EQ(pictures.size(), 2);
    // Sketch А at 1:500: the 20 m square is 40 mm on paper; sketch В draws its red line.
    const QImage& a = pictures[0];
    const double pxPerMm = a.dotsPerMeterX() / 1000.0;
    EXPECT_NEAR(pxPerMm, 300 / 25.4, 0.05) << "300 dots per inch";
    const int y = static_cast<int>(a.height() * 0.35);
    QList<int> edges;
    for (int x = 0; x < a.width(); ++x)
        if (dark(a.pixel(x, y)) && (edges.isEmpty() || x > edges.last() + 3))
            edges.append(x);
    ASSERT_GE(edges.size(), 2);
    EXPECT_NEAR((edges.last() - edges.first()) / pxPerMm, 40.0, 1.0);
    EXPECT_GT(countPixels(pictures[1], pictures[1].rect(), red), 100);
    EXPECT_EQ(countPixels(pictures[0], pictures[0].rect(), red), 0);
    // «Условные обозначения» under each drawing: the legend's samples in the bottom band.
    const QRect band(0, a.height() - static_cast<int>(20 * pxPerMm), static_cast<int>(25 * pxPerMm),
                     static_cast<int>(20 * pxPerMm));
    EXPECT_GT(countPixels(a, band, dark), 50);
    if (!screenshotFolder().isEmpty()) {
        a.save(screenshotFolder() + "/printed-sketch-a.png");
        pictures[1].save(screenshotFolder() + "/printed-sketch-v.png");
    }
}

// A raster stored with a Windows path is found by its name in «Растры», as the viewer finds
// it; a missing one is named in the print's errors and sets no scale.
TEST_F(PlanPrinting, ARasterIsFoundAsTheViewerFindsItAndAMissingOneIsNamed) {
    using namespace plan_printing_test;
    using namespace default_forms_test;
    for (int s : {РазделТитульныйЛист, РазделИзмеренияРасчеты})
        m_plan.УстановитьПечать(s, 1, false);
    const QString rasters = Paths::inDataRoot("Растры");
    QDir().mkpath(rasters);
    QImage scan(200, 200, QImage::Format_RGB32);
    scan.fill(Qt::red);
    const QString file = rasters + "/scan.jpg";
    ASSERT_TRUE(scan.save(file, "JPG"));
    РастрРаздела растр;
    растр.ФайлРастра = "C:\\Межевой план\\Растры\\scan.jpg";
    растр.Зарегистрирован = true;
    растр.ВысотаРастра = 200;
    растр.ШиринаРастра = 200;
    растр.МинX = 940;
    растр.МаксX = 1010;
    растр.МинY = 1990;
    растр.МаксY = 2060;
    m_rasters.записать(РазделЧертежУчастков, 1, растр);

    ИтогПечати итог = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 1);
    EXPECT_TRUE(итог.ошибки.isEmpty()) << итог.ошибки.join("\n").toStdString();
    QList<QImage> pictures = picturesOf(итог.документы[0]);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_GT(countPixels(pictures[0], pictures[0].rect(), red), 10000) << "the raster's pixels";

    // Without a scale of its own the drawing's scale comes from what is drawn: a missing
    // raster's rectangle takes no part in it.
    const QRegularExpression scale("Масштаб 1:(\\d+)");
    const auto scaleOf = [&](const ИтогПечати& и) { return scale.match(contentOf(и.документы.value(0))).captured(1); };
    задать("ЧУМасштаб", "");
    const QString withRaster = scaleOf(напечатать(ОфисПечати::Writer));
    ASSERT_TRUE(QFile::remove(file));
    итог = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 1);
    ASSERT_EQ(итог.ошибки.size(), 1);
    EXPECT_TRUE(итог.ошибки[0].contains("C:\\Межевой план\\Растры\\scan.jpg")) << итог.ошибки[0].toStdString();
    EXPECT_TRUE(m_prompter.texts().last().contains("scan.jpg"));
    pictures = picturesOf(итог.документы[0]);
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(countPixels(pictures[0], pictures[0].rect(), red), 0);
    const QString missing = scaleOf(итог);
    m_rasters.СброситьРастр(РазделЧертежУчастков, 1);
    const QString none = scaleOf(напечатать(ОфисПечати::Writer));
    EXPECT_FALSE(none.isEmpty());
    EXPECT_EQ(missing, none);
    EXPECT_NE(withRaster, none);
}

// Documents saved but not opened are told as such, not as errors of the print.
TEST_F(PlanPrinting, TheStatusTellsSavedDocumentsThatDidNotOpen) {
    opener.accept = false;
    const ИтогПечати итог = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 3);
    ASSERT_FALSE(m_status.texts().isEmpty());
    EXPECT_EQ(m_status.texts().last(), "Печатных документов сохранено: 3, не открыто: 3");
    for (const QString& doc : итог.документы)
        EXPECT_TRUE(QFileInfo::exists(doc));
}

// A drawing section with no point in its tables prints its empty frame and says so in the
// print's errors; one with points does not.
TEST_F(PlanPrinting, AnEmptyDrawingIsNamedInThePrintsErrors) {
    const QString message = "Чертеж не напечатан: в таблицах раздела нет точек.";
    for (int s : {РазделТитульныйЛист, РазделИзмеренияРасчеты})
        m_plan.УстановитьПечать(s, 1, false);
    m_plan.УстановитьПечать(РазделАбрисыТочек, 1, true);
    строки("АбрисАТочки", {{":ЗУ1", "н1", "1000", "2000", "точка", "черный", "сплошная", "черный"},
                            {":ЗУ1", "н2", "1000", "2020", "точка", "черный", "сплошная", "черный"}});
    struct Case {
        const char* drawingRows;  // the drawing's table holds points
        const char* sketchRows;
        QStringList named;        // the documents named with the message
    };
    const QList<Case> cases = {
        {"", "1", {"План 1 Чертеж.odt"}},
        {"1", "", {"План 1 Абрисы.odt"}},
        {"", "", {"План 1 Чертеж.odt", "План 1 Абрисы.odt"}},
        {"1", "1", {}},
    };
    const QString sketches = "Абрисы не напечатаны: в таблицах раздела нет точек.";
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.drawingRows, c.sketchRows).toStdString());
        if (*c.drawingRows == 0)
            таблица("ЧУТочки").setRows(1);
        else
            строки("ЧУТочки", {{":ЗУ1", "н1", "1000", "2000", "точка", "черный", "сплошная", "черный"},
                               {":ЗУ1", "н2", "1000", "2050", "точка", "черный", "сплошная", "черный"}});
        if (*c.sketchRows == 0)
            таблица("АбрисАТочки").setRows(1);
        else
            строки("АбрисАТочки", {{":ЗУ1", "н1", "1000", "2000", "точка", "черный", "сплошная", "черный"},
                                    {":ЗУ1", "н2", "1000", "2020", "точка", "черный", "сплошная", "черный"}});
        m_prompter.clear();
        const ИтогПечати итог = напечатать(ОфисПечати::Writer);
        EXPECT_EQ(итог.документы.size(), 2) << "the empty frames print";
        // Named as saved: the copies of the runs before are kept, so "План 1 Чертеж (1).odt"...
        QStringList named, saved;
        for (const QString& e : итог.ошибки)
            for (const QString& m : {message, sketches})
                if (e.endsWith(": " + m) && e.startsWith(m == message ? "План 1 Чертеж" : "План 1 Абрисы"))
                    named << e.chopped(m.size() + 2);
        for (const QString& intended : c.named)
            for (const QString& d : итог.документы)
                if (QFileInfo(d).fileName().startsWith(QFileInfo(intended).completeBaseName()))
                    saved << QFileInfo(d).fileName();
        EXPECT_EQ(named, saved) << итог.ошибки.join("\n").toStdString();
        EXPECT_EQ(saved.size(), c.named.size());
        if (!c.named.isEmpty()) {
            ASSERT_FALSE(m_prompter.texts().isEmpty());
            EXPECT_TRUE(m_prompter.texts().last().contains(c.named[0].contains("Чертеж") ? message : sketches));
        }
    }
}

// What the print says of a document names the file saved: a second run's copy.
TEST_F(PlanPrinting, ARemarkNamesTheCopyTheDocumentIsSavedAs) {
    for (int s : {РазделТитульныйЛист, РазделИзмеренияРасчеты})
        m_plan.УстановитьПечать(s, 1, false);
    растрБезФайла("C:\\Межевой план\\Растры\\нет такого.jpg");
    for (int run = 0; run < 2; ++run) {
        const ИтогПечати итог = напечатать(ОфисПечати::Writer);
        ASSERT_EQ(итог.документы.size(), 1);
        ASSERT_EQ(итог.ошибки.size(), 1);
        const QString saved = QFileInfo(итог.документы[0]).fileName();
        EXPECT_EQ(saved, run == 0 ? "План 1 Чертеж.odt" : "План 1 Чертеж (1).odt");
        EXPECT_TRUE(итог.ошибки[0].startsWith(saved + ": растр")) << итог.ошибки[0].toStdString();
    }
}

// A drawing whose tables hold points but whose frame gets no picture for another reason (its
// ready picture is refused and told so) is not said to have no points.
TEST_F(PlanPrinting, ARefusedReadyPictureIsNotToldAsAnEmptyDrawing) {
    for (int s : {РазделТитульныйЛист, РазделИзмеренияРасчеты})
        m_plan.УстановитьПечать(s, 1, false);
    задать("КРЧертежУчастковЧертеж", folder.filePath("нет такого.png"));
    const ИтогПечати итог = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 1);
    EXPECT_TRUE(m_prompter.texts().contains("Изображение не будет вставлено в документ, т.к. файл не найден: " +
                                            folder.filePath("нет такого.png")));
    for (const QString& e : итог.ошибки)
        EXPECT_FALSE(e.contains("нет точек")) << e.toStdString();
}

// A unit of measure stays on its number's line in the forms: the blank before "м2" of a caption
// and before the unit of a value does not break (a wrapped row never leaves "м2" alone at the top
// of a page).
TEST_F(PlanPrinting, AUnitStaysWithItsNumber) {
    using namespace plan_printing_test;
    for (int s : {РазделТитульныйЛист, РазделИзмеренияРасчеты, РазделЧертежУчастков})
        m_plan.УстановитьПечать(s, 1, false);
    m_plan.УстановитьПечать(РазделОбразуемыеУчастки, 1, true);
    задать("ОУНомерЗемУч", ":ЗУ1");
    задать("ОУПлощадьЗемУч", "1200 кв. м");
    const ИтогПечати итог = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
    const QString content = contentOf(итог.документы[0]);
    const QString nbsp(QChar(0x00A0));
    EXPECT_TRUE(content.contains("(P)," + nbsp + "м2")) << content.toStdString();
    EXPECT_TRUE(content.contains("1200" + nbsp + "кв." + nbsp + "м")) << content.toStdString();
}

// A scheme says it is one: an empty scheme of boundary marks is named in the scheme's word.
TEST_F(PlanPrinting, AnEmptySchemeIsNamedAsAScheme) {
    for (int s : {РазделТитульныйЛист, РазделИзмеренияРасчеты, РазделЧертежУчастков})
        m_plan.УстановитьПечать(s, 1, false);
    m_plan.УстановитьПечать(НомерРаздела("СхемаМежЗн"), 1, true);
    const ИтогПечати итог = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
    EXPECT_EQ(итог.ошибки, QStringList{QFileInfo(итог.документы[0]).fileName() +
                                       ": Схема не напечатана: в таблицах раздела нет точек."});
}

// A scale field larger than the scale at which the drawing fits (a stale F9, a typed 1:100) is
// said in the print's errors with the scale needed, the one F9 writes; the drawing is printed at
// the field's scale all the same. Each route says it; a scale that fits says nothing.
TEST_F(PlanPrinting, AScaleAtWhichTheDrawingDoesNotFitIsToldWithTheScaleNeeded) {
    using namespace plan_printing_test;
    for (int s : {РазделТитульныйЛист, РазделИзмеренияРасчеты})
        m_plan.УстановитьПечать(s, 1, false);
    // What F9 writes for the Writer template.
    ШаблоныПечати::ЗаписатьНедостающиеШаблоны();
    задать("ЧУМасштаб", "");
    НаборТочек набор;
    int n = элемент("ЧУМасштаб");
    m_prompter.press("Шаблон Writer");
    РассчитатьМасштаб(m_env, набор, n);
    const QString needed = значение("ЧУМасштаб");
    ASSERT_GT(needed.toInt(), 100) << m_prompter.texts().join("\n").toStdString();
    const QRegularExpression remark("^План 1 Чертеж\\.(odt|doc|xls): Чертеж в масштабе 1:100 не помещается в рамку; "
                                    "нужен масштаб 1:(\\d+) или мельче \\(F9 пересчитает\\)\\.$");
    задать("ЧУМасштаб", "100");
    for (ОфисПечати офис : {ОфисПечати::Writer, ОфисПечати::Word, ОфисПечати::Excel}) {
        if (офис != ОфисПечати::Writer && !OfficeConverter::program())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        SCOPED_TRACE(static_cast<int>(офис));
        m_prompter.clear();
        const ИтогПечати итог = напечатать(офис);
        ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
        ASSERT_EQ(итог.ошибки.size(), 1) << итог.ошибки.join("\n").toStdString();
        const QRegularExpressionMatch m = remark.match(итог.ошибки[0]);
        ASSERT_TRUE(m.hasMatch()) << итог.ошибки[0].toStdString();
        if (офис == ОфисПечати::Excel) {
            EXPECT_GT(m.captured(2).toInt(), 100) << "the A2 sheet's frame";
        } else {
            EXPECT_EQ(m.captured(2), needed);
        }
        if (офис == ОфисПечати::Writer) {
            EXPECT_TRUE(contentOf(итог.документы[0]).contains("Масштаб 1:100")) << "printed at the field's scale";
        }
    }
    задать("ЧУМасштаб", needed);
    const ИтогПечати fits = напечатать(ОфисПечати::Writer);
    EXPECT_TRUE(fits.ошибки.isEmpty()) << fits.ошибки.join("\n").toStdString();
}

// The legend keeps its own 8 pt whatever the size of the point labels: labels at 16 pt leave it
// in its frame, its height as at the labels' default size, its samples drawn at the frame's
// bottom.
TEST_F(PlanPrinting, TheLegendKeepsItsOwnSizeWhateverTheLabelsSize) {
    // Points of four styles: four entries of long words in a sketch's box, 88 x 120 mm; the
    // points a few millimetres across in its middle, at 1:5000.
    const char* symbols[] = {"окружн. зал.", "квадрат 2 мм", "треуг. вверх", "окружн."};
    QList<QStringList> rows;
    for (int i = 0; i < 4; ++i)
        rows.append({":ЗУ1", QStringLiteral("н%1").arg(i + 1), QString::number(1000 + 10 * (i % 2)),
                     QString::number(2000 + 10 * (i / 2)), symbols[i], "зеленый", "нет", "черный"});
    строки("АбрисАТочки", rows);
    задать("АбрисМасштаб", "5000");
    QList<double> legendRows;
    for (const char* size : {"", "16"}) {
        SCOPED_TRACE(size);
        задать("МПРазмерТочек", size);
        QStringList errors;
        const std::optional<РисунокРамки> picture = РисунокРамкиРаздела(
            m_plan, m_env.описания(), m_rasters, РазделАбрисыТочек, 1, "АбрисА", 88, 120, &errors);
        ASSERT_TRUE(picture);
        EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
        const QImage image = QImage::fromData(picture->данные);
        ASSERT_FALSE(image.isNull());
        if (!screenshotFolder().isEmpty())
            image.save(screenshotFolder() + QStringLiteral("/legend-labels-%1.png").arg(*size ? size : "default"));
        // The legend's samples: green symbols in the column left of its words, at the bottom.
        const double pxPerMm = image.width() / 88.0;
        int top = image.height();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < static_cast<int>(20 * pxPerMm); ++x) {
                const QRgb c = image.pixel(x, y);
                if (qGreen(c) > 100 && qRed(c) < 100 && qBlue(c) < 100)
                    top = std::min(top, y);
            }
        ASSERT_LT(top, image.height()) << "no sample of the legend";
        legendRows.append((image.height() - top) / pxPerMm);
    }
    EXPECT_NEAR(legendRows[1], legendRows[0], 1.0) << "the legend as tall with labels at 16 pt";
}

// A print whose only remark is how the drawing is labelled (names of near points printed
// together) is no print with errors: it is headed as remarks with the information icon and the
// status counts remarks; beside a real error (a raster that cannot be found) the errors come
// first, under their heading and the warning icon, and the remarks after them.
TEST_F(PlanPrinting, RemarksOnTheLabelsAreToldAsRemarksNotAsErrors) {
    for (int s : {РазделТитульныйЛист, РазделИзмеренияРасчеты})
        m_plan.УстановитьПечать(s, 1, false);
    // н5 a tenth of a metre from н2: 0.2 mm apart at 1:500, one place.
    строки("ЧУТочки", {{":ЗУ1", "н1", "1000", "2000", "точка", "черный", "сплошная", "черный"},
                       {":ЗУ1", "н2", "1000", "2050", "точка", "черный", "сплошная", "черный"},
                       {":ЗУ1", "н3", "950", "2050", "точка", "черный", "сплошная", "черный"},
                       {":ЗУ1", "н4", "950", "2000", "точка", "черный", "сплошная", "черный"},
                       {":ЗУ1", "н1", "1000", "2000", "точка", "черный", "сплошная", "черный"},
                       {"", "н5", "1000.1", "2050", "точка", "черный", "нет", "черный"}});
    const QString remark = "План 1 Чертеж.odt: Чертеж в масштабе 1:500: имена близких точек подписаны вместе: «н2 (н5)».";
    {
        const ИтогПечати итог = напечатать(ОфисПечати::Writer);
        ASSERT_EQ(итог.документы.size(), 1);
        EXPECT_TRUE(итог.ошибки.isEmpty()) << итог.ошибки.join("\n").toStdString();
        EXPECT_EQ(итог.замечания, QStringList{remark});
        ASSERT_EQ(m_prompter.shown().size(), 1);
        EXPECT_EQ(m_prompter.shown()[0].text, "При печати есть замечания:\r\n" + remark);
        EXPECT_EQ(m_prompter.shown()[0].icon, MessageIcon::Information);
        EXPECT_EQ(m_status.texts().last(), "Печатных документов сохранено: 1, замечаний: 1");
    }
    растрБезФайла("нет такого.jpg");
    m_prompter.clear();
    const ИтогПечати итог = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 1);
    ASSERT_EQ(итог.ошибки.size(), 1);
    EXPECT_TRUE(итог.ошибки[0].contains("нет такого.jpg")) << итог.ошибки[0].toStdString();
    ASSERT_EQ(итог.замечания.size(), 1);
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_EQ(m_prompter.shown()[0].text, "При печати возникли ошибки:\r\n" + итог.ошибки[0] +
                                              "\r\n\r\nПри печати есть замечания:\r\n" + итог.замечания[0]);
    EXPECT_EQ(m_prompter.shown()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(m_status.texts().last(), "Печатных документов сохранено: 1, ошибок: 1, замечаний: 1");
}
