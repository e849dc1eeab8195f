#include <gtest/gtest.h>

#include <QImage>
#include <QSize>
#include <QString>
#include <QTest>

#include <memory>
#include <vector>

#include "drawing/widgets/DrawingViewerWindow.h"
#include "model/SectionTable.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"
#include "support/TextsApartPlots.h"
#include "support/TextsOnPicture.h"
#include "ViewerOnScreen.h"

namespace {

// The viewer's pictures of a drawing, opened as the view command opens it with the labels on: at
// the fitted view and after each key of `клавиши` pressed on the picture.
std::vector<QImage> картинки(const texts_apart_plots::Чертеж& чертеж, const QString& клавиши, const QString& имя) {
    НаборТочек модель;
    модель.ТочкиЧертежа = texts_apart_plots::точкиЧертежа(чертеж);
    модель.ЛинииЧертежа = texts_apart_plots::линииЧертежа(чертеж);
    std::unique_ptr<DrawingViewerWindow> окно;
    if (!открытьПросмотрНаЭкране(окно, открытиеЧертежа(модель), QSize(900, 600)))
        return {};
    EXPECT_TRUE(окно->button("keyABC")->isChecked());
    std::vector<QImage> итог{окно->picture()->image()};
    for (const QChar клавиша : клавиши) {
        if (клавиша == u'>')
            QTest::keyClick(окно->picture(), Qt::Key_Right);
        else
            QTest::keyClicks(окно->picture(), QString(клавиша));
        итог.push_back(окно->picture()->image());
    }
    if (!screenshotFolder().isEmpty())
        for (size_t i = 0; i < итог.size(); ++i)
            итог[i].save(screenshotFolder() + QStringLiteral("/viewer-texts-%1-%2.png").arg(имя).arg(i));
    return итог;
}

struct Случай {
    const char* имя;
    texts_apart_plots::Чертеж чертеж;
    // Texts that print in the drawing without its names too (the length figures): not looked for.
    qsizetype своих;
};

}  // namespace

// The small drawings of the printed pages in the viewer, at the fitted view, zoomed in with «+»,
// out again with «-» and panned: every name, caption and length figure shown once and apart from
// every other, and every symbol, line, circle and length figure as the viewer shows them with
// the names and captions empty; the names beside the drawing's corners as wide as the one in its
// middle.
TEST(ViewerTextsApart, EveryTextReadsApartAndNoInkIsLost) {
    TemporarySettings settings;
    ScriptedPrompter prompter;
    const Случай случаи[] = {
        {"small-contour", texts_apart_plots::малыйКонтур(), 6},
        {"length", texts_apart_plots::длинаПодИменем(), 2},
        {"corners", texts_apart_plots::углыРамки(180, 150), 6},
    };
    const QString клавиши = QStringLiteral("+->");
    for (const Случай& с : случаи) {
        SCOPED_TRACE(с.имя);
        const std::vector<QImage> сТекстами = картинки(с.чертеж, клавиши, с.имя);
        const std::vector<QImage> без = картинки(texts_apart_plots::безТекстов(с.чертеж), клавиши, QString(с.имя) + "-empty");
        ASSERT_EQ(сТекстами.size(), клавиши.size() + 1);
        ASSERT_EQ(без.size(), сТекстами.size());
        const QList<texts_on_picture::Текст> тексты = с.чертеж.тексты.mid(0, с.своих);
        for (size_t i = 0; i < сТекстами.size(); ++i) {
            SCOPED_TRACE((i == 0 ? QStringLiteral("fitted") : QStringLiteral("after «%1»").arg(клавиши.left(static_cast<qsizetype>(i))))
                             .toStdString());
            ASSERT_EQ(без[i].size(), сТекстами[i].size());
            const std::vector<QRect> буквы = texts_on_picture::буквы(без[i], сТекстами[i], с.чертеж.тексты, 3);
            EXPECT_EQ(texts_on_picture::потеряно(без[i], сТекстами[i]), 0);
            EXPECT_TRUE(texts_on_picture::встречи(с.чертеж.тексты, буквы).isEmpty())
                << texts_on_picture::встречи(с.чертеж.тексты, буквы).join(", ").toStdString();
            // At the fitted view the whole drawing shows: each text is there.
            if (i == 0) {
                for (qsizetype t = 0; t < тексты.size(); ++t)
                    EXPECT_FALSE(буквы[static_cast<size_t>(t)].isEmpty()) << тексты[t].имя.toStdString();
            }
            if (i == 0 && QString(с.имя) == u"corners") {
                ASSERT_GT(буквы[4].width(), 10);
                for (size_t t = 0; t < 4; ++t)
                    EXPECT_GE(буквы[t].width(), буквы[4].width() * 9 / 10) << тексты[static_cast<qsizetype>(t)].имя.toStdString();
            }
        }
    }
}
