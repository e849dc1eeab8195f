#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>
#include <utility>

#include "drawing/DrawingLegend.h"
#include "drawing/DrawingPicture.h"
#include "geometry/PointSet.h"
#include "model/SectionTable.h"
#include "plan/DescriptionEnvironment.h"
#include "platform/OfficeConverter.h"
#include "platform/Paths.h"
#include "platform/ScriptedShell.h"
#include "print/DrawingScale.h"
#include "print/FrameMeasure.h"
#include "print/PlanPrinting.h"
#include "print/PrintTemplates.h"
#include "print/RenderedPdf.h"
#include "print/widgets/PrintedPagesFixture.h"
#include "support/PlanFixture.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"

// What the print puts on paper, read back from the PDF LibreOffice makes of each document and
// rendered page by page.

// A drawing and a sketch whose points span their frame at a round scale exactly (the frame of
// the drawing less its legend): at the scale the print picks, and at the one F9 writes, the
// labels of the outermost points (east н2, south-east н3, south н4) are printed whole.
TEST_F(PrintedPages, LabelsOfTheOutermostPointsArePrintedWhole) {
    using namespace printed_pages_test;
    ШаблоныПечати::ЗаписатьНедостающиеШаблоны();
    const ИзмереннаяРамка drawingFrame = ИзмеритьРамку(
        ШаблоныПечати::НайтиФайлШаблона(Paths::join(ШаблоныПечати::ПапкаШаблонов(), "ЧертежУчастков.ott")),
        "ЧертежУчастков");
    ASSERT_GT(drawingFrame.width, 0);
    struct Case {
        const char* name;
        int section;
        const char* table;
        const char* scaleField;
        double width, height;  // the frame on paper
        bool f9;
    };
    // The shipped sketch template's boxes are 88 x 120 mm.
    const Case cases[] = {
        {"drawing", РазделЧертежУчастков, "ЧУТочки", "ЧУМасштаб", drawingFrame.width, drawingFrame.height, false},
        {"drawing-f9", РазделЧертежУчастков, "ЧУТочки", "ЧУМасштаб", drawingFrame.width, drawingFrame.height, true},
        {"sketch", РазделАбрисыТочек, "АбрисАТочки", "АбрисМасштаб", 88, 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int s = 0; s < ЧислоРазделов; ++s)
            m_plan.УстановитьПечать(s, 1, s == c.section);
        // The points fill the frame at 1:500 to within a twentieth of a per mille.
        // The legend of the black boundary takes the bottom of the frame.
        МассивТочек boundary(2);
        for (ТочкаЧертежа& т : boundary) {
            т.КлючКонтура = ":ЗУ1";
            т.ТипТочки = "нет";
            т.ТипЛинии = "сплошная";
            т.ЦветЛинии = "черный";
        }
        const double drawingHeight =
            c.height - ВысотаУсловныхОбозначенийВРамкеММ(ОбозначенияЧертежа(boundary, {}), c.width, c.height);
        прямоугольник(c.table, drawingHeight * 0.5 * 0.99995, c.width * 0.5 * 0.99995);
        задать(c.scaleField, "");
        if (c.f9) {
            НаборТочек набор;
            int n = элемент(c.scaleField);
            m_prompter.clear();
            m_prompter.press("Шаблон Writer");
            РассчитатьМасштаб(m_env, набор, n);
            ASSERT_FALSE(значение(c.scaleField).isEmpty()) << m_prompter.texts().join("\n").toStdString();
            EXPECT_EQ(m_prompter.shown().size(), 1) << "the template question, answered";
        }
        const ИтогПечати итог = напечатать(ОфисПечати::Writer);
        ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
        const QList<QImage> pages = rendered_pdf::pages(rendered_pdf::pdfBeside(итог.документы[0]), kDpi);
        ASSERT_FALSE(pages.isEmpty());
        const QImage& page = pages[0];
        if (!screenshotFolder().isEmpty())
            page.save(screenshotFolder() + "/printed-labels-" + c.name + ".png");
        // Each label: the point's dot, a blank and "н2": some 4 mm across and 2 mm down.
        for (const auto& [label, colour] : {std::pair{"н2", &red}, std::pair{"н3", &green}, std::pair{"н4", &blue}}) {
            const QRect box = rendered_pdf::inkBox(page, colour);
            EXPECT_GT(pixelsToMm(box.width()), 3.0) << label;
            EXPECT_GT(pixelsToMm(box.height()), 1.5) << label;
        }
    }
}

namespace printed_pages_test {

namespace {

// The distances between the centres of a red square's opposite sides on a page rendered at
// `dpi`, in millimetres: across (west to east) and down (north to south). Nothing when no square
// is found.
std::optional<std::pair<double, double>> redSquare(const QImage& page, int dpi) {
    const auto mm = [dpi](double pixels) { return pixels / dpi * 25.4; };
    // The rows of the north and south sides: red runs longer than 60 mm; the side's centre the
    // middle of its rows.
    QList<int> sideRows;
    for (int y = 0; y < page.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        int run = 0, best = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = red(line[x]) ? run + 1 : 0;
            best = std::max(best, run);
        }
        if (mm(best) > 60)
            sideRows.append(y);
    }
    if (sideRows.size() < 2)
        return std::nullopt;
    const int gap = static_cast<int>(dpi / 25.4 * 10);  // the sides lie far apart
    QList<int> north, south;
    for (int y : sideRows)
        (y - sideRows.first() < gap ? north : south).append(y);
    if (north.isEmpty() || south.isEmpty())
        return std::nullopt;
    const double down = (south.first() + south.last()) / 2.0 - (north.first() + north.last()) / 2.0;
    const int middle = (north.last() + south.first()) / 2;
    QList<double> centres;  // of the red runs of the middle row
    for (int x = 0; x < page.width(); ++x) {
        if (!red(page.pixel(x, middle)))
            continue;
        const int start = x;
        while (x < page.width() && red(page.pixel(x, middle)))
            ++x;
        centres.append((start + x - 1) / 2.0);
    }
    if (centres.size() != 2)
        return std::nullopt;
    return std::pair{mm(centres.last() - centres.first()), mm(down)};
}

}  // namespace

}  // namespace printed_pages_test

// Each route prints the drawing at its stated scale, in both directions, to 0.2 mm: 70 m at
// 1:500 measure 140 mm on the page. In Writer and Word the picture is not drawn within its
// frame's border; the Excel A2 sheet prints at 100 % on one page.
TEST_F(PrintedPages, TheDrawingPrintsAtItsStatedScaleInEachRoute) {
    using namespace printed_pages_test;
    m_plan.УстановитьПечать(РазделЧертежУчастков, 1, true);
    прямоугольник("ЧУТочки", 70, 70, "красный");
    задать("ЧУМасштаб", "500");
    for (ОфисПечати офис : {ОфисПечати::Writer, ОфисПечати::Word, ОфисПечати::Excel}) {
        SCOPED_TRACE(static_cast<int>(офис));
        const ИтогПечати итог = напечататьЗаново(офис);
        ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
        EXPECT_TRUE(итог.ошибки.isEmpty()) << итог.ошибки.join("\n").toStdString();
        const int dpi = офис == ОфисПечати::Excel ? 200 : 300;
        const QList<QImage> pages = rendered_pdf::pages(rendered_pdf::pdfBeside(итог.документы[0]), dpi);
        ASSERT_EQ(pages.size(), 1);
        if (!screenshotFolder().isEmpty())
            pages[0].save(screenshotFolder() + QStringLiteral("/printed-scale-%1.png").arg(static_cast<int>(офис)));
        const std::optional<std::pair<double, double>> square = redSquare(pages[0], dpi);
        ASSERT_TRUE(square);
        EXPECT_NEAR(square->first, 140.0, 0.2) << "across";
        EXPECT_NEAR(square->second, 140.0, 0.2) << "down";
    }
}

// The Excel print of a form reads as the Writer form does: every word of the captions whole in
// the page's text, the table's cells bordered.
TEST_F(PrintedPages, TheExcelFormOfASectionIsReadable) {
    m_plan.УстановитьПечать(РазделОбразуемыеУчастки, 1, true);
    задать("ОУНомерЗемУч", ":ЗУ1");
    задать("ОУПлощадьЗемУч", "200±4.95");
    строки("ОУТочкиЗемУч", {{":ЗУ1"},
                             {"н1", "465123.45", "2208001.17", "0.10", "металлический штырь"},
                             {"н2", "465163.45", "2208001.17", "0.10", "металлический штырь"},
                             {"н1", "465123.45", "2208001.17", "0.10", "металлический штырь"}});
    const ИтогПечати итог = напечатать(ОфисПечати::Excel);
    ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
    ASSERT_TRUE(итог.документы[0].endsWith(".xls"));
    const QString pdf = rendered_pdf::pdfBeside(итог.документы[0]);
    const QString text = rendered_pdf::texts(pdf).join("\f");
    const QList<QImage> pages = rendered_pdf::pages(pdf, 100);
    ASSERT_FALSE(pages.isEmpty());
    if (!screenshotFolder().isEmpty())
        pages[0].save(screenshotFolder() + "/printed-excel-form.png");
    QStringList words;
    for (const rendered_pdf::Слово& w : rendered_pdf::words(pdf))
        words << w.text;
    for (const char* word : {"Обозначение", "образуемого", "земельного", "участка", "характерных", "границ",
                             "квадратическая", "погрешность", "положения", "закрепления", "Площадь", "465123,45",
                             "200±4,95"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    // The cells' borders: dark lines across most of the table's width.
    const QImage& page = pages[0];
    int ruled = 0;
    for (int y = 0; y < page.height(); ++y) {
        int run = 0, best = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = qGray(page.pixel(x, y)) < 128 ? run + 1 : 0;
            best = std::max(best, run);
        }
        ruled += best > page.width() / 2 ? 1 : 0;
    }
    EXPECT_GE(ruled, 4) << "the table's rules";
}

// The signature block of the title sheet (with the dashes of empty fields) goes to the next
// page whole rather than split: titles of growing length move it over the page's end.
TEST_F(PrintedPages, TheSignatureBlockStaysTogetherOnOnePage) {
    m_plan.УстановитьПечать(РазделТитульныйЛист, 1, true);
    задать("МППечататьПрочерки", "1");
    задать("МПДокументыPDF", "0");
    задать("КИФИО", "Кузнецова Ольга Петровна");
    QStringList documents;
    for (int lines = 0; lines <= 64; lines += 4) {
        QStringList purpose{"Уточнение местоположения границ"};
        for (int i = 0; i < lines; ++i)
            purpose << QStringLiteral("строка %1 описания цели работ").arg(i + 1);
        задать("КРЦель", purpose.join("<ENTER>"));
        const ИтогПечати итог = напечатать(ОфисПечати::Writer);
        ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
        documents << итог.документы[0];
    }
    QTemporaryDir pdfFolder;
    const OfficeConverter::Result pdf = OfficeConverter::convert(documents, "pdf", pdfFolder.path());
    ASSERT_TRUE(pdf.succeeded()) << pdf.error.toStdString();
    int twoPages = 0;
    for (int i = 0; i < pdf.outputs.size(); ++i) {
        SCOPED_TRACE(QFileInfo(documents[i]).fileName().toStdString());
        const QStringList pages = rendered_pdf::texts(pdf.outputs[i]);
        twoPages += pages.size() > 1;
        // The signature line: the page it is on holds the block's heading and the whole name.
        QList<int> withLine;
        for (int p = 0; p < pages.size(); ++p)
            if (pages[p].contains("____________________"))
                withLine << p;
        ASSERT_EQ(withLine.size(), 1);
        const QString& page = pages[withLine[0]];
        const qsizetype line = page.indexOf("____________________");
        EXPECT_NE(page.indexOf("Подпись"), -1);
        EXPECT_NE(page.indexOf("оттиска"), -1);
        EXPECT_NE(page.indexOf("Кузнецова", line), -1);
        EXPECT_NE(page.indexOf("Петровна", line), -1);
    }
    EXPECT_GT(twoPages, 4) << "the titles reach over the page's end";
}

// The forms as read on paper: coordinates, Mt and the area with the decimal comma (the plan
// keeps its points), a coordinate system's code and a point's designation as stored however
// much they look like numbers, the point table's heading words whole in columns sized by what
// they hold, the heading of the engineer's part of the title sheet, the customer's heading once
// and a document's number whole on its line.
TEST_F(PrintedPages, FormsPrintNumbersWithTheCommaWholeHeadingWordsAndTheEngineersHeading) {
    for (int s : {РазделТитульныйЛист, РазделИсходныеДанные, РазделОбразуемыеУчастки})
        m_plan.УстановитьПечать(s, 1, true);
    задать("КИФИО", "Кузнецова Ольга Петровна");
    задать("КИДата", "14.02.2025");
    задать("КРЗаказчик", "Соколов Андрей Викторович");
    задать("ОУНомерЗемУч", ":ЗУ1");
    задать("ОУПлощадьЗемУч", "200±4.95");
    строки("ОУТочкиЗемУч", {{":ЗУ1"},
                             {"н1", "465123.45", "2208001.17", "0.10", "металлический штырь"},
                             {"12.1", "465163.45", "2208001.17", "0.10", "металлический штырь"},
                             {"н3", "465163.45", "2208041.17", "0.10", "металлический штырь"},
                             {"н1", "465123.45", "2208001.17", "0.10", "металлический штырь"}});
    строки("ИДСистемыКоординат", {{"МСК-50, зона 2", "50.2"}});
    // Documents whose number falls at every place of a line's end: the text before it a
    // character longer from row to row.
    QList<QStringList> documents;
    for (int letters = 1; letters <= 64; ++letters)
        documents.append({"Постановление администрации",
                          "Постановление " + QString("ж").repeated(letters % 16 + 1) +
                              QString(" главы").repeated(letters / 16) + " от 01.02.2020 № 456-р"});
    строки("ИДДокументы", documents);
    const ИтогПечати итог = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 3) << итог.ошибки.join("\n").toStdString();
    const QString title = rendered_pdf::texts(rendered_pdf::pdfBeside(итог.документы[0])).join("\f");
    const QString source = rendered_pdf::texts(rendered_pdf::pdfBeside(итог.документы[1])).join("\f");
    const QString formed = rendered_pdf::texts(rendered_pdf::pdfBeside(итог.документы[2])).join("\f");
    if (!screenshotFolder().isEmpty())
        for (int i = 0; i < 3; ++i)
            rendered_pdf::pages(rendered_pdf::pdfBeside(итог.документы[i]), 100)
                .value(0)
                .save(screenshotFolder() + QStringLiteral("/printed-form-%1.png").arg(i));
    EXPECT_TRUE(title.contains("4. Сведения о кадастровом инженере")) << title.toStdString();
    EXPECT_EQ(title.simplified().count("3. Сведения о заказчике кадастровых работ"), 1) << title.toStdString();
    EXPECT_TRUE(title.contains("Соколов Андрей Викторович"));
    EXPECT_TRUE(title.contains("14.02.2025")) << "a date keeps its points";
    for (const char* number : {"465123,45", "2208001,17", "0,10", "200±4,95"})
        EXPECT_TRUE(formed.contains(QString::fromUtf8(number))) << number << "\n" << formed.toStdString();
    for (const char* number : {"465123.45", "0.10", "4.95", "12,1"})
        EXPECT_FALSE(formed.contains(QString::fromUtf8(number))) << number;
    EXPECT_TRUE(formed.contains("12.1")) << "a designation as stored\n" << formed.toStdString();
    EXPECT_TRUE(source.contains("50.2")) << "a coordinate system's code as stored\n" << source.toStdString();
    EXPECT_FALSE(source.contains("50,2"));
    EXPECT_EQ(значение("ОУПлощадьЗемУч"), "200±4.95") << "the stored value";
    // Every word of the point table's heading on one line.
    for (const char* word : {"Обозначение", "характерных", "квадратическая", "погрешность", "закрепления"})
        EXPECT_TRUE(formed.contains(QString::fromUtf8(word))) << word << "\n" << formed.toStdString();
    // Each document's number whole: "456", its hyphen and "р" on one line.
    static const QRegularExpression number("456(.?)(.?)");
    int numbers = 0;
    for (QRegularExpressionMatchIterator it = number.globalMatch(source); it.hasNext(); ++numbers) {
        const QRegularExpressionMatch m = it.next();
        EXPECT_TRUE((m.captured(1) == "-" || m.captured(1) == QString(QChar(0x2011))) && m.captured(2) == "р")
            << m.captured(0).toStdString();
    }
    EXPECT_EQ(numbers, documents.size()) << source.toStdString();

    // Without a customer the heading still prints once.
    задать("КРЗаказчик", "");
    for (int s : {РазделИсходныеДанные, РазделОбразуемыеУчастки})
        m_plan.УстановитьПечать(s, 1, false);
    const ИтогПечати none = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(none.документы.size(), 1) << none.ошибки.join("\n").toStdString();
    const QString noCustomer = rendered_pdf::texts(rendered_pdf::pdfBeside(none.документы[0])).join("\f");
    EXPECT_EQ(noCustomer.simplified().count("3. Сведения о заказчике кадастровых работ"), 1) << noCustomer.toStdString();
}

// Two sketches of a page, one in the box top left and one bottom right: each scale line under
// its own box, not both at the page's end.
TEST_F(PrintedPages, EachSketchsScaleLineIsUnderItsOwnBox) {
    m_plan.УстановитьПечать(РазделАбрисыТочек, 1, true);
    задать("АбрисМасштаб", "500");
    for (const char* table : {"АбрисАТочки", "АбрисГТочки"})
        строки(table, {{":ЗУ1", "н1", "1000", "2000", "точка", "черный", "сплошная", "черный"},
                       {":ЗУ1", "н2", "1000", "2020", "точка", "черный", "сплошная", "черный"}});
    const ИтогПечати итог = напечатать(ОфисПечати::Writer);
    ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
    QList<QRectF> lines;
    for (const rendered_pdf::Слово& w : rendered_pdf::words(rendered_pdf::pdfBeside(итог.документы[0])))
        if (w.text == "Масштаб" && w.page == 0)
            lines << w.box;
    ASSERT_EQ(lines.size(), 2);
    const double mmPerPoint = 25.4 / 72;
    // The boxes of the shipped template are 88 x 120 mm, 92 mm and 125 mm apart.
    EXPECT_NEAR(std::abs(lines[1].left() - lines[0].left()) * mmPerPoint, 92, 2);
    EXPECT_NEAR(std::abs(lines[1].top() - lines[0].top()) * mmPerPoint, 125, 2);
}


// A value kept on two lines prints through Excel on two lines, its words apart: "план" ends one
// line and "в" begins the next, as the Writer form has them.
TEST_F(PrintedPages, TheExcelFormKeepsAValuesLineBreaks) {
    m_plan.УстановитьПечать(РазделТитульныйЛист, 1, true);
    задать("КРЦель", "Межевой план<ENTER>в связи с образованием двух земельных участков");
    задать("КИФИО", "Кузнецова Ольга Петровна");
    const ИтогПечати итог = напечатать(ОфисПечати::Excel);
    ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
    const QString pdf = rendered_pdf::pdfBeside(итог.документы[0]);
    const QList<rendered_pdf::Слово> words = rendered_pdf::words(pdf);
    QStringList all;
    for (const rendered_pdf::Слово& w : words)
        all << w.text;
    ASSERT_FALSE(all.contains("планв")) << all.join(" ").toStdString();
    const auto find = [&](const QString& text, const QString& after) -> std::optional<rendered_pdf::Слово> {
        for (qsizetype i = 1; i < words.size(); ++i)
            if (words[i].text == text && words[i - 1].text == after)
                return words[i];
        return std::nullopt;
    };
    const std::optional<rendered_pdf::Слово> plan = find("план", "Межевой");
    const std::optional<rendered_pdf::Слово> in = find("в", "план");
    ASSERT_TRUE(plan && in) << all.join(" ").toStdString();
    EXPECT_GT(in->box.top(), plan->box.center().y()) << "«в» begins the next line";
    EXPECT_LT(in->box.left(), plan->box.left()) << "at the cell's left edge";
    // The engineer's name is under the signature line, not on it.
    std::optional<rendered_pdf::Слово> line;
    for (const rendered_pdf::Слово& w : words)
        if (w.text.startsWith("____"))
            line = w;
    ASSERT_TRUE(line) << all.join(" ").toStdString();
    int names = 0;
    for (const rendered_pdf::Слово& w : words) {
        if (w.text.contains("Кузнецова") && w.page == line->page && w.box.bottom() > line->box.top()) {
            ++names;
            EXPECT_GT(w.box.top(), line->box.center().y()) << w.text.toStdString();
        }
    }
    EXPECT_EQ(names, 1) << all.join(" ").toStdString();
}

// A point table longer than a page prints through Excel with its column captions on every page,
// and no caption is cut by its row's edge: the «м» ending the Mt caption is on paper (the
// rendered pixels, not the PDF's text, which keeps a cut word).
TEST_F(PrintedPages, TheExcelFormRepeatsAndKeepsWholeTheTablesHeader) {
    using namespace printed_pages_test;
    m_plan.УстановитьПечать(РазделОбразуемыеУчастки, 1, true);
    задать("ОУНомерЗемУч", ":ЗУ1");
    QList<QStringList> rows{{":ЗУ1"}};
    for (int i = 1; i <= 90; ++i)
        rows.append({QStringLiteral("н%1").arg(i), QString::number(465000 + i, 'f', 2), "2208001.17", "0.10",
                     "металлический штырь"});
    строки("ОУТочкиЗемУч", rows);
    const ИтогПечати итог = напечатать(ОфисПечати::Excel);
    ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
    const QString pdf = rendered_pdf::pdfBeside(итог.документы[0]);
    const QList<rendered_pdf::Слово> words = rendered_pdf::words(pdf);
    ASSERT_GE(words.isEmpty() ? 0 : words.last().page + 1, 2) << "the table runs over a page";
    if (!screenshotFolder().isEmpty())
        for (int p = 0; p < 2; ++p)
            rendered_pdf::pages(pdf, 100).value(p).save(screenshotFolder() + QStringLiteral("/printed-excel-90-%1.png").arg(p));
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const QList<rendered_pdf::Слово> onPage = wordsOfPage(words, page);
        // The Mt caption's last words: "(Mt)," then "м".
        std::optional<rendered_pdf::Слово> metres;
        for (qsizetype i = 1; i < onPage.size(); ++i)
            if (onPage[i].text == "м" && onPage[i - 1].text.startsWith("(Mt)"))
                metres = onPage[i];
        ASSERT_TRUE(metres) << "the Mt caption on the page";
        EXPECT_GT(inkedRows(pdf, *metres), 0.3) << "the «м» on paper";
        for (const char* caption : {"Обозначение", "X,", "Y,"}) {
            const auto w = std::find_if(onPage.begin(), onPage.end(),
                                        [&](const rendered_pdf::Слово& w) { return w.text == caption; });
            ASSERT_NE(w, onPage.end()) << caption;
            EXPECT_GT(inkedRows(pdf, *w), 0.3) << caption;
        }
    }
}

// The A2 drawing sheet is exactly to scale both ways: a square of 5,000 m at 1:14000 measures
// 357.14 mm across and down, to 0.2 mm at 600 dpi.
TEST_F(PrintedPages, TheA2SheetIsToScaleAcrossAndDown) {
    using namespace printed_pages_test;
    m_plan.УстановитьПечать(РазделЧертежУчастков, 1, true);
    // The sides red, the points and their labels black.
    строки("ЧУТочки", {{":ЗУ1", "н1", "6000", "2000", "нет", "черный", "сплошная", "красный"},
                       {":ЗУ1", "н2", "6000", "7000", "нет", "черный", "сплошная", "красный"},
                       {":ЗУ1", "н3", "1000", "7000", "нет", "черный", "сплошная", "красный"},
                       {":ЗУ1", "н4", "1000", "2000", "нет", "черный", "сплошная", "красный"},
                       {":ЗУ1", "н1", "6000", "2000", "нет", "черный", "сплошная", "красный"}});
    задать("ЧУМасштаб", "14000");
    const ИтогПечати итог = напечатать(ОфисПечати::Excel);
    ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
    const QString pdf = rendered_pdf::pdfBeside(итог.документы[0]);
    // Where the square lies, from the page at 50 dpi (its thin sides pink there); then a strip across its middle and one
    // down it at 600 dpi.
    const QList<QImage> coarse = rendered_pdf::pages(pdf, 50);
    ASSERT_EQ(coarse.size(), 1);
    // The sides: the rows and columns of red runs longer than 100 mm (2 mm a pixel).
    const QImage& page = coarse[0];
    QList<int> rowsOfSides, columnsOfSides;
    for (int pass = 0; pass < 2; ++pass) {
        const bool rows = pass == 0;
        for (int i = 0; i < (rows ? page.height() : page.width()); ++i) {
            int run = 0, best = 0;
            for (int j = 0; j < (rows ? page.width() : page.height()); ++j) {
                const QRgb c = rows ? page.pixel(j, i) : page.pixel(i, j);
                run = qRed(c) > 150 && qRed(c) - qGreen(c) > 40 && qRed(c) - qBlue(c) > 40 ? run + 1 : 0;
                best = std::max(best, run);
            }
            if (best > 100 / 25.4 * 50)
                (rows ? rowsOfSides : columnsOfSides).append(i);
        }
    }
    ASSERT_FALSE(rowsOfSides.isEmpty());
    ASSERT_FALSE(columnsOfSides.isEmpty());
    const double toPoints = 72.0 / 50;
    const QPointF centre((columnsOfSides.first() + columnsOfSides.last()) / 2.0 * toPoints,
                         (rowsOfSides.first() + rowsOfSides.last()) / 2.0 * toPoints);
    constexpr int fine = 600;
    const double mmPerPixel = 25.4 / fine;
    const auto sideCentres = [](const QImage& strip, bool across) {
        // The centres of the red runs along the strip's middle line.
        QList<double> centres;
        const int n = across ? strip.width() : strip.height();
        const auto at = [&](int i) {
            return red(across ? strip.pixel(i, strip.height() / 2) : strip.pixel(strip.width() / 2, i));
        };
        for (int i = 0; i < n; ++i) {
            if (!at(i))
                continue;
            const int start = i;
            while (i < n && at(i))
                ++i;
            centres.append((start + i - 1) / 2.0);
        }
        return centres;
    };
    const QImage across = rendered_pdf::region(pdf, 0, fine, QRectF(0, centre.y() - 3, 1190, 6));
    const QImage down = rendered_pdf::region(pdf, 0, fine, QRectF(centre.x() - 3, 0, 6, 1683));
    ASSERT_FALSE(across.isNull());
    ASSERT_FALSE(down.isNull());
    const QList<double> x = sideCentres(across, true);
    const QList<double> y = sideCentres(down, false);
    const auto list = [](const QList<double>& l) {
        QStringList s;
        for (double v : l)
            s << QString::number(v / fine * 25.4, 'f', 2);
        return s.join(" ").toStdString();
    };
    if (!screenshotFolder().isEmpty()) {
        across.save(screenshotFolder() + "/printed-a2-across.png");
        down.save(screenshotFolder() + "/printed-a2-down.png");
    }
    ASSERT_EQ(x.size(), 2) << list(x);
    ASSERT_EQ(y.size(), 2) << list(y);
    EXPECT_NEAR((x[1] - x[0]) * mmPerPixel, 5000.0 / 14, 0.2) << "across";
    EXPECT_NEAR((y[1] - y[0]) * mmPerPixel, 5000.0 / 14, 0.2) << "down";
}

// The sketches print through Excel as through Writer: each filled sketch its own picture at its
// own scale, the scale line under it; a sketch's remark names the sketch.
TEST_F(PrintedPages, TheExcelSketchesAreEachInTheirOwnBox) {
    m_plan.УстановитьПечать(РазделАбрисыТочек, 1, true);
    задать("АбрисМасштаб", "");
    строки("АбрисАТочки", {{":ЗУ1", "н1", "1000", "2000", "точка", "черный", "сплошная", "черный"},
                           {":ЗУ1", "н2", "1000", "2010", "точка", "черный", "сплошная", "черный"}});
    строки("АбрисГТочки", {{":ЗУ1", "н3", "1500", "2000", "точка", "черный", "сплошная", "черный"},
                           {":ЗУ1", "н4", "1500", "2200", "точка", "черный", "сплошная", "черный"}});
    const ИтогПечати итог = напечатать(ОфисПечати::Excel);
    ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
    EXPECT_TRUE(итог.ошибки.isEmpty()) << итог.ошибки.join("\n").toStdString();
    const QString pdf = rendered_pdf::pdfBeside(итог.документы[0]);
    if (!screenshotFolder().isEmpty())
        rendered_pdf::page(pdf, 0, 30).save(screenshotFolder() + "/printed-excel-sketches.png");
    const QString text = rendered_pdf::texts(pdf).join("\f").simplified();
    static const QRegularExpression scale("Абрис ([А-Г])\\. Масштаб 1:(\\d+)");
    QStringList sketches, scales;
    for (QRegularExpressionMatchIterator it = scale.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sketches << m.captured(1);
        scales << m.captured(2);
    }
    EXPECT_EQ(sketches, QStringList({"А", "Г"})) << text.toStdString();
    ASSERT_EQ(scales.size(), 2);
    EXPECT_NE(scales[0], scales[1]) << "a scale for each: 10 m and 200 m across";

    // A scale too large for a sketch names the sketch.
    задать("АбрисМасштаб", "100");
    const ИтогПечати мелкий = напечатать(ОфисПечати::Excel);
    ASSERT_EQ(мелкий.документы.size(), 1) << мелкий.ошибки.join("\n").toStdString();
    ASSERT_EQ(мелкий.ошибки.size(), 1) << мелкий.ошибки.join("\n").toStdString();
    EXPECT_TRUE(мелкий.ошибки[0].contains(": Абрис Г в масштабе 1:100 не помещается в рамку; нужен масштаб 1:"))
        << мелкий.ошибки[0].toStdString();
}

// The sketches' captions in the Writer and Word prints name their sketch as the Excel sheet
// does: «Абрис А. Масштаб 1:500» under sketch А, «Абрис Г. …» under sketch Г, the letter on paper.
TEST_F(PrintedPages, TheTextRoutesSketchCaptionsNameTheirSketch) {
    using namespace printed_pages_test;
    m_plan.УстановитьПечать(РазделАбрисыТочек, 1, true);
    задать("АбрисМасштаб", "500");
    for (const char* table : {"АбрисАТочки", "АбрисГТочки"})
        строки(table, {{":ЗУ1", "н1", "1000", "2000", "точка", "черный", "сплошная", "черный"},
                       {":ЗУ1", "н2", "1000", "2020", "точка", "черный", "сплошная", "черный"}});
    for (ОфисПечати офис : {ОфисПечати::Writer, ОфисПечати::Word}) {
        SCOPED_TRACE(static_cast<int>(офис));
        const ИтогПечати итог = напечататьЗаново(офис);
        ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
        const QString pdf = rendered_pdf::pdfBeside(итог.документы[0]);
        if (!screenshotFolder().isEmpty())
            rendered_pdf::page(pdf, 0, 80).save(
                screenshotFolder() + QStringLiteral("/printed-sketch-captions-%1.png").arg(static_cast<int>(офис)));
        const QList<rendered_pdf::Слово> words = rendered_pdf::words(pdf);
        QStringList letters, all;
        for (qsizetype i = 0; i + 2 < words.size(); ++i) {
            all << words[i].text;
            if (words[i].text == "Абрис" && words[i + 2].text == "Масштаб") {
                letters << words[i + 1].text;
                EXPECT_GT(inkedRows(pdf, words[i + 1]), 0.3) << words[i + 1].text.toStdString() << " on paper";
            }
        }
        EXPECT_EQ(letters, QStringList({"А.", "Г."})) << all.join(" ").toStdString();
    }
}

// A corner of a new plot that is also a point of a neighbour's contour under another name («н3»
// and «1») prints both names once, beside each other («н3 (1)»), not one over the other: in every
// route, at one place or a centimetre apart (the registry's and the survey's coordinates), which
// at 1:410 is less than the half millimetre the print can show apart.
TEST_F(PrintedPages, TwoNamesOfOnePointPrintBesideEachOther) {
    using namespace printed_pages_test;
    m_plan.УстановитьПечать(РазделЧертежУчастков, 1, true);
    задать("ЧУМасштаб", "410");
    for (const char* east : {"2040", "2040.01"}) {
        строки("ЧУТочки", {{":ЗУ1", "н1", "1000", "2000", "нет", "черный", "сплошная", "черный"},
                           {":ЗУ1", "н2", "1000", "2040", "нет", "черный", "сплошная", "черный"},
                           {":ЗУ1", "н3", "1030", "2040", "нет", "красный", "сплошная", "черный"},
                           {":ЗУ1", "н1", "1000", "2000", "нет", "черный", "сплошная", "черный"},
                           {"50:01:0101:7", "1", "1030", east, "нет", "зеленый", "сплошная", "черный"},
                           {"50:01:0101:7", "2", "1060", "2040", "нет", "черный", "сплошная", "черный"}});
        for (ОфисПечати офис : {ОфисПечати::Writer, ОфисПечати::Word, ОфисПечати::Excel}) {
            SCOPED_TRACE(QStringLiteral("%1, route %2").arg(east).arg(static_cast<int>(офис)).toStdString());
            const ИтогПечати итог = напечататьЗаново(офис);
            ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
            constexpr int dpi = 200;
            const QList<QImage> pages = rendered_pdf::pages(rendered_pdf::pdfBeside(итог.документы[0]), dpi);
            ASSERT_FALSE(pages.isEmpty());
            if (!screenshotFolder().isEmpty())
                pages[0].save(screenshotFolder() +
                              QStringLiteral("/printed-two-names-%1-%2.png").arg(east).arg(static_cast<int>(офис)));
            const auto mm = [](int pixels) { return pixels / double(dpi) * 25.4; };
            const QRect first = rendered_pdf::inkBox(pages[0], &red);
            // Green, not the grey of a black line's smoothed edge.
            const QRect second = rendered_pdf::inkBox(pages[0], [](QRgb c) {
                return qGreen(c) > 100 && qGreen(c) - qRed(c) > 60 && qGreen(c) - qBlue(c) > 60;
            });
            ASSERT_FALSE(first.isEmpty());
            EXPECT_GT(mm(first.width()), 6.0) << "«н3 (1)» in the first point's colour";
            EXPECT_LT(mm(second.width()), 1.0) << "no second label over the first";
        }
    }
}

namespace printed_pages_test {

namespace {

// Whether a cell's rule runs through a word's box, rendered at 600 dpi, below its top fifth
// (where the rule above the cell may touch it): a word cut by its row's lower edge.
bool ruledThrough(const QImage& image) {
    for (int y = image.height() / 5; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto dark = std::count_if(line, line + image.width(), [](QRgb c) { return qGray(c) < 128; });
        if (image.width() > 0 && dark >= image.width() * 95 / 100)
            return true;
    }
    return false;
}

}  // namespace

}  // namespace printed_pages_test

// The Excel form of the title sheet prints every word of its captions and values on paper:
// none cut by its row's lower edge, none left under the next row (the rendered pixels, not the
// PDF's text, which keeps a cut word) — a row is as tall as its text in the form's font.
TEST_F(PrintedPages, TheExcelFormPrintsEveryWordOfTheTitleSheetWhole) {
    using namespace printed_pages_test;
    m_plan.УстановитьПечать(РазделТитульныйЛист, 1, true);
    for (const auto& [key, value] :
         {std::pair{"КРНаименование", "образованием земельного участка путем раздела земельного участка 69:40:0100200:15"},
          std::pair{"КРЦель", "Подготовка документов для постановки на кадастровый учет"},
          std::pair{"КИФИО", "Кузнецова Анна Петровна"}, std::pair{"КИАттестат", "12345"},
          std::pair{"КИФСНИЛС", "12345678901"}, std::pair{"КИТелефон", "8-912-000-00-00"},
          std::pair{"КИАдрес", "170100, г. Тверь, ул. Советская, 1"}, std::pair{"КИЭлАдрес", "kuznetsova@example.ru"},
          std::pair{"КИСРО", "Ассоциация кадастровых инженеров"}, std::pair{"ТитулДатаДоговора", "10.01.2025"},
          std::pair{"КИДата", "14.02.2025"}})
        задать(QString::fromUtf8(key), QString::fromUtf8(value));
    const ИтогПечати итог = напечатать(ОфисПечати::Excel);
    ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
    const QString pdf = rendered_pdf::pdfBeside(итог.документы[0]);
    if (!screenshotFolder().isEmpty())
        rendered_pdf::page(pdf, 0, 100).save(screenshotFolder() + "/printed-excel-title.png");
    const QList<rendered_pdf::Слово> words = wordsOfPage(rendered_pdf::words(pdf), 0);
    QStringList all;
    for (const rendered_pdf::Слово& w : words)
        all << w.text;
    for (const char* word : {"инженера", "деятельность", "учет", "является", "(СНИЛС)"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(word))) << word << "\n" << all.join(" ").toStdString();
    QList<rendered_pdf::Слово> looked;
    QList<QRectF> boxes;
    for (const rendered_pdf::Слово& w : words)
        if (!w.text.startsWith("_") && std::any_of(w.text.begin(), w.text.end(), [](QChar c) { return c.isLetterOrNumber(); })) {
            looked << w;
            boxes << w.box;
        }
    // The words at 600 dpi, cut out of the page's bands: a few runs of poppler, not one a word.
    const QList<QImage> images = rendered_pdf::regions(pdf, 0, 600, boxes);
    for (qsizetype i = 0; i < looked.size(); ++i) {
        EXPECT_GT(inkedRows(images[i]), 0.3) << "«" << looked[i].text.toStdString() << "» on paper";
        EXPECT_FALSE(ruledThrough(images[i])) << "«" << looked[i].text.toStdString() << "» cut by its row's edge";
    }
    EXPECT_GT(looked.size(), 60);
}
