#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <map>

#include "print/RenderedPdf.h"
#include "print/widgets/PrintedPagesFixture.h"
#include "support/Screenshots.h"

// Long values and long tables on paper: the Excel form breaks its pages as the text forms do.

namespace printed_pages_test {

namespace {

// Every word of a PDF that is on paper: its box, rendered with its page at 150 dpi, has ink in
// at least a third of its rows (a word cut by its row's edge, or left below a page's end, keeps
// its place in the PDF's text but loses its pixels).
QList<rendered_pdf::Слово> inkedWords(const QString& pdf) {
    constexpr int dpi = 150;
    const QList<QImage> pages = rendered_pdf::pages(pdf, dpi);
    QList<rendered_pdf::Слово> result;
    for (const rendered_pdf::Слово& w : rendered_pdf::words(pdf)) {
        if (w.page >= pages.size())
            continue;
        const QImage& page = pages[w.page];
        const QRect box = QRectF(w.box.topLeft() * dpi / 72, w.box.bottomRight() * dpi / 72).toAlignedRect() &
                          page.rect();
        int inked = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
            inked += std::any_of(line + box.left(), line + box.right() + 1, [](QRgb c) { return qGray(c) < 128; });
        }
        if (box.height() > 0 && inked * 3 >= box.height())
            result << w;
    }
    return result;
}

// How often each word is in the list.
std::map<QString, int> counted(const QList<rendered_pdf::Слово>& words) {
    std::map<QString, int> result;
    for (const rendered_pdf::Слово& w : words)
        ++result[w.text];
    return result;
}

// A conclusion of about `words` words in paragraphs of some 140 words, each sentence numbered so
// that a lost line shows.
QString conclusion(int words) {
    QStringList paragraphs, sentences;
    int count = 0;
    for (int i = 1; count < words; ++i) {
        sentences << QStringLiteral("Граница земельного участка в точках н%1 и н%2 проходит по существующему "
                                    "ограждению, сведения о котором получены при обследовании %3.")
                         .arg(i)
                         .arg(i + 1)
                         .arg(i);
        count += 17;
        if (sentences.size() == 8) {
            paragraphs << sentences.join(u' ');
            sentences.clear();
        }
    }
    if (!sentences.isEmpty())
        paragraphs << sentences.join(u' ');
    return paragraphs.join(QStringLiteral("<ENTER>"));
}

}  // namespace

}  // namespace printed_pages_test

class PrintedLongForms : public PrintedPages {};

// A conclusion longer than a page prints through Excel whole: every word the Writer print has
// is on the Excel print's paper, as often; an ordinary one begins on the page of its heading.
TEST_F(PrintedLongForms, TheExcelFormPrintsEveryWordOfALongConclusion) {
    using namespace printed_pages_test;
    m_plan.УстановитьПечать(РазделЗаключениеИнженера, 1, true);
    for (const int words : {2000, 420}) {
        SCOPED_TRACE(words);
        задать("ЗИ", conclusion(words));
        QList<rendered_pdf::Слово> printed[2];
        int route = 0;
        for (ОфисПечати офис : {ОфисПечати::Writer, ОфисПечати::Excel}) {
            const ИтогПечати итог = напечататьЗаново(офис);
            ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
            EXPECT_TRUE(итог.ошибки.isEmpty()) << итог.ошибки.join("\n").toStdString();
            const QString pdf = rendered_pdf::pdfBeside(итог.документы[0]);
            printed[route++] = inkedWords(pdf);
            if (!screenshotFolder().isEmpty() && офис == ОфисПечати::Excel)
                for (int p = 0; p < 2; ++p)
                    rendered_pdf::pages(pdf, 100).value(p).save(
                        screenshotFolder() + QStringLiteral("/printed-excel-conclusion-%1-%2.png").arg(words).arg(p));
        }
        const std::map<QString, int> writer = counted(printed[0]), excel = counted(printed[1]);
        int total = 0;
        QStringList missing;
        for (const auto& [word, n] : writer) {
            total += n;
            const auto there = excel.find(word);
            if (there == excel.end() || there->second < n)
                missing << QStringLiteral("%1 (%2 of %3)").arg(word).arg(there == excel.end() ? 0 : there->second).arg(n);
        }
        EXPECT_GE(total, words) << "the Writer print has the whole conclusion";
        EXPECT_TRUE(missing.isEmpty()) << missing.size() << " words short on the Excel print: "
                                       << missing.mid(0, 20).join(", ").toStdString();
        // The heading's page holds the conclusion's first sentence.
        const auto first = std::find_if(printed[1].begin(), printed[1].end(),
                                        [](const rendered_pdf::Слово& w) { return w.text == "Граница"; });
        ASSERT_NE(first, printed[1].end());
        EXPECT_EQ(first->page, 0) << "the conclusion begins under its heading";
    }
}

// A plot's 250 points and its 250 border parts print through Excel each table under its own
// captions: on every page the caption row above a row of points is the points' («X, м»), above a
// border part the parts' («Описание прохождения части границы»).
TEST_F(PrintedLongForms, EachExcelTableRunsOverPagesUnderItsOwnCaptions) {
    using namespace printed_pages_test;
    m_plan.УстановитьПечать(РазделОбразуемыеУчастки, 1, true);
    задать("ОУНомерЗемУч", ":ЗУ1");
    QList<QStringList> points{{":ЗУ1"}}, parts;
    for (int i = 1; i <= 250; ++i) {
        points.append({QStringLiteral("н%1").arg(i), QString::number(465000 + i, 'f', 2), "2208001.17", "0.10",
                       "металлический штырь"});
        parts.append({QStringLiteral("н%1").arg(i), QStringLiteral("н%1").arg(i % 250 + 1), "1.00",
                      "по ограждению"});
    }
    строки("ОУТочкиЗемУч", points);
    строки("ОУГраницыЗемУч", parts);
    const ИтогПечати итог = напечатать(ОфисПечати::Excel);
    ASSERT_EQ(итог.документы.size(), 1) << итог.ошибки.join("\n").toStdString();
    const QString pdf = rendered_pdf::pdfBeside(итог.документы[0]);
    const QList<rendered_pdf::Слово> words = inkedWords(pdf);
    ASSERT_FALSE(words.isEmpty());
    const int pages = words.last().page + 1;
    if (!screenshotFolder().isEmpty()) {
        const QList<QImage> images = rendered_pdf::pages(pdf, 60);
        for (int p = 0; p < images.size(); ++p)
            images[p].save(screenshotFolder() + QStringLiteral("/printed-excel-two-tables-%1.png").arg(p));
    }
    // Which table a word's row is of: a point's X, a part's description; which table's captions
    // a caption word is of.
    static const QRegularExpression coordinate(QStringLiteral("^465\\d{3},\\d\\d$"));
    const auto rowOf = [](const rendered_pdf::Слово& w) -> QString {
        return coordinate.match(w.text).hasMatch() ? QStringLiteral("точки")
               : w.text == u"ограждению"           ? QStringLiteral("части")
                                                   : QString();
    };
    const auto captionOf = [](const rendered_pdf::Слово& w) -> QString {
        return w.text == u"X," ? QStringLiteral("точки") : w.text == u"прохождения" ? QStringLiteral("части") : QString();
    };
    QHash<QString, int> rows, pagesOf;
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE(page);
        const QList<rendered_pdf::Слово> onPage = wordsOfPage(words, page);
        QSet<QString> tables;
        for (const rendered_pdf::Слово& row : onPage) {
            const QString table = rowOf(row);
            if (table.isEmpty())
                continue;
            ++rows[table];
            tables.insert(table);
            // The nearest caption above the row on its page.
            const rendered_pdf::Слово* above = nullptr;
            for (const rendered_pdf::Слово& c : onPage)
                if (!captionOf(c).isEmpty() && c.box.bottom() < row.box.top() && (!above || c.box.top() > above->box.top()))
                    above = &c;
            ASSERT_NE(above, nullptr) << "no caption above «" << row.text.toStdString() << "»";
            ASSERT_EQ(captionOf(*above), table) << "«" << row.text.toStdString() << "» under the captions of the "
                                                << captionOf(*above).toStdString();
        }
        for (const QString& t : tables)
            ++pagesOf[t];
    }
    EXPECT_EQ(rows.value("точки"), 250) << "every point on paper";
    EXPECT_EQ(rows.value("части"), 250) << "every part on paper";
    EXPECT_GE(pagesOf.value("точки"), 3) << "the points run over pages";
    EXPECT_GE(pagesOf.value("части"), 3) << "the parts run over pages";
}
