#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>

#include "geometry/PointSet.h"
#include "model/SectionTable.h"
#include "plan/DescriptionEnvironment.h"
#include "platform/OfficeConverter.h"
#include "platform/ScriptedShell.h"
#include "print/PlanPrinting.h"
#include "print/RenderedPdf.h"
#include "support/PlanFixture.h"
#include "support/QtPrinters.h"

// The fixture of the tests that read back what the print puts on paper: the PDF LibreOffice
// makes of each document, rendered page by page.

namespace printed_pages_test {

constexpr int kDpi = 200;

inline double pixelsToMm(double pixels) { return pixels / kDpi * 25.4; }

inline bool red(QRgb c) { return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110; }
inline bool green(QRgb c) { return qGreen(c) > 90 && qRed(c) < 110 && qBlue(c) < 110; }
inline bool blue(QRgb c) { return qBlue(c) > 150 && qRed(c) < 110; }

}  // namespace printed_pages_test

class PrintedPages : public PlanFixture<СредаОписаний> {
protected:
    void SetUp() override {
        if (!OfficeConverter::program())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        if (!rendered_pdf::available())
            GTEST_SKIP() << "poppler-utils (pdftoppm, pdftotext) are not installed";
        ASSERT_TRUE(folder.isValid());
        задать("МППутьДокументы", folder.path());
        задать("МПДокументыPDF", "1");
        for (int s = 0; s < ЧислоРазделов; ++s)
            m_plan.УстановитьПечать(s, 1, false);
        m_plan.УстановитьПланИзменен(false);
    }
    ИтогПечати напечатать(ОфисПечати офис) {
        ПечатьПлана печать(m_plan, m_env.описания(), m_rasters, "План 1");
        return печать.Напечатать(офис);
    }
    // Into an emptied folder: the PDF beside the document is its own, not one an earlier print
    // of another route left under the same name (the documents of the three routes share the
    // PDF's name).
    ИтогПечати напечататьЗаново(ОфисПечати офис) {
        QDir dir(folder.path());
        for (const QString& file : dir.entryList(QDir::Files))
            dir.remove(file);
        return напечатать(офис);
    }
    // The one document of a print copied into `into` as `name` with the document's extension, kept
    // from the next print, which empties the documents' folder (prints made without their PDFs, whose
    // PDFs are made together, in one run of LibreOffice: OfficeConverter::convert). "" when the
    // print made no one document or it was not copied, a failure saying why.
    static QString отложить(const ИтогПечати& итог, const QString& into, const QString& name) {
        if (итог.документы.size() != 1) {
            ADD_FAILURE() << name.toStdString() << ": " << итог.ошибки.join("\n").toStdString();
            return {};
        }
        const QFileInfo document(итог.документы[0]);
        const QString kept = QDir(into).filePath(name + u'.' + document.suffix());
        QFile::remove(kept);
        if (!QFile::copy(document.filePath(), kept)) {
            ADD_FAILURE() << "not kept: " << document.filePath().toStdString();
            return {};
        }
        return kept;
    }
    // A rectangle of points at the corners of a span north by east, each its own colour, the
    // label of each on the sides where the frame ends; no symbol (so none in the legend), the
    // boundary a solid line of the colour.
    void прямоугольник(const QString& table, double north, double east, const QString& boundary = "черный") {
        const QString n = QString::number(1000 + north, 'f', 4);
        const QString e = QString::number(2000 + east, 'f', 4);
        строки(table, {{":ЗУ1", "н1", n, "2000", "нет", "черный", "сплошная", boundary},
                       {":ЗУ1", "н2", n, e, "нет", "красный", "сплошная", boundary},
                       {":ЗУ1", "н3", "1000", e, "нет", "зеленый", "сплошная", boundary},
                       {":ЗУ1", "н4", "1000", "2000", "нет", "голубой", "сплошная", boundary},
                       {":ЗУ1", "н1", n, "2000", "нет", "черный", "сплошная", boundary}});
    }

    QTemporaryDir folder;
    RecordingDocumentOpener opener;
};

namespace printed_pages_test {

// The words of a PDF's page, in reading order.
inline QList<rendered_pdf::Слово> wordsOfPage(const QList<rendered_pdf::Слово>& words, int page) {
    QList<rendered_pdf::Слово> result;
    for (const rendered_pdf::Слово& w : words)
        if (w.page == page)
            result << w;
    return result;
}

// The share of a word's box, rendered at 600 dpi, whose rows hold ink: a word cut by its row's
// edge keeps its place in the PDF's text but loses its pixels. The word rendered alone, or `image`,
// its box cut out of a rendering of many (rendered_pdf::regions).
inline double inkedRows(const QImage& image) {
    if (image.isNull() || image.height() == 0)
        return 0;
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        inked += std::any_of(line, line + image.width(), [](QRgb c) { return qGray(c) < 100; }) ? 1 : 0;
    }
    return static_cast<double>(inked) / image.height();
}
inline double inkedRows(const QString& pdf, const rendered_pdf::Слово& word) {
    return inkedRows(rendered_pdf::region(pdf, word.page, 600, word.box));
}

}  // namespace printed_pages_test
