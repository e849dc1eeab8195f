/*
 * Checks the registration of a raster picture against typed map coordinates, with a scripted
 * prompter standing in for the user. Replies are queued before the click that asks for them, since
 * one call of ВыбратьТочку both prompts and decides. The second click ends in a registration, a
 * refusal, a fresh start or a cancellation, and the tests read the outcome from the returned
 * value, the point count and the raster's bounds.
 */
#include <gtest/gtest.h>

#include <QPointF>

#include "drawing/RasterRegistration.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"

namespace {

namespace raster_registration_test {

РастрРаздела изображение(double ширина, double высота) {
    РастрРаздела р;
    р.ФайлРастра = QStringLiteral("/tmp/план.jpg");
    р.ШиринаРастра = ширина;
    р.ВысотаРастра = высота;
    return р;
}

// Picks the two points with their typed coordinates and answers the question.
РегистрацияРастра::Итог дваКлика(РегистрацияРастра& reg, ScriptedPrompter& prompter, QPointF a, QPointF xa, QPointF b,
                                 QPointF xb, Answer answer = Answer::Yes) {
    // QString::number keeps six significant digits by default, enough for the values here; 1234567
    // would be typed as 1.23457e+06.
    prompter.type(QString::number(xa.x()));
    prompter.type(QString::number(xa.y()));
    EXPECT_EQ(reg.ВыбратьТочку(a.x(), a.y()), РегистрацияРастра::Итог::Продолжить);
    prompter.type(QString::number(xb.x()));
    prompter.type(QString::number(xb.y()));
    // Queued before the second click, because the closing question is asked inside that call. A
    // refused pair may leave it unused.
    prompter.answer(answer);
    return reg.ВыбратьТочку(b.x(), b.y());
}

}  // namespace raster_registration_test

}  // namespace

TEST(RasterRegistration, ScalesAndShiftsFromTheTwoPoints) {
    using namespace raster_registration_test;
    ScriptedPrompter prompter;
    РегистрацияРастра reg(изображение(400, 300));
    EXPECT_EQ(дваКлика(reg, prompter, {40, 60}, {1000, 2000}, {240, 260}, {1100, 2100}),
              РегистрацияРастра::Итог::Зарегистрирован);
    EXPECT_TRUE(reg.растр().Зарегистрирован);
    // The points lie 200 pixels apart each way for 100 units, so a pixel is 0.5. X runs up the
    // picture and Y across it: МинX = 1000 - 60 * 0.5 = 970 and МаксX = 970 + 300 * 0.5 = 1120,
    // while МинY = 2000 - 40 * 0.5 = 1980 and МаксY = 1980 + 400 * 0.5 = 2180.
    EXPECT_DOUBLE_EQ(reg.растр().МинX, 970);
    EXPECT_DOUBLE_EQ(reg.растр().МаксX, 1120);
    EXPECT_DOUBLE_EQ(reg.растр().МинY, 1980);
    EXPECT_DOUBLE_EQ(reg.растр().МаксY, 2180);
    EXPECT_EQ(prompter.texts(), (QStringList{"Введите координату X точки:", "Введите координату Y точки:",
                                             "Введите координату X точки:", "Введите координату Y точки:",
                                             РегистрацияРастра::ВопросЗавершения}));

    // The X values exchanged: the image moves, north stays up.
    РегистрацияРастра swapped(изображение(400, 300));
    дваКлика(swapped, prompter, {40, 60}, {1100, 2000}, {240, 260}, {1000, 2100});
    // The first point anchors the bounds and the scale stays positive: 1100 - 60 * 0.5 = 1070, and
    // 1070 + 300 * 0.5 = 1220.
    EXPECT_DOUBLE_EQ(swapped.растр().МинX, 1070);
    EXPECT_DOUBLE_EQ(swapped.растр().МаксX, 1220);
}

TEST(RasterRegistration, RefusalsAtTheFivePercentLimits) {
    using namespace raster_registration_test;
    struct Case {
        double w, h;
        QPointF a, b;
        const QString* refusal;  // nullptr: accepted
    };
    // The limits are 5% of 400 = 20 pixels across and 5% of 1000 = 50 up. A distance of exactly
    // the limit passes, 49.9 or 19 does not. Points at one height, coinciding ones included, get
    // their own refusal instead of the closeness one.
    for (const Case& c : {Case{400, 1000, {10, 100}, {200, 149.9}, &РегистрацияРастра::БлизкоПоВертикали},
                          Case{400, 1000, {10, 100}, {200, 150}, nullptr},
                          Case{400, 1000, {10, 100}, {29, 600}, &РегистрацияРастра::БлизкоПоГоризонтали},
                          Case{400, 1000, {10, 100}, {30, 600}, nullptr},
                          Case{400, 1000, {10, 100}, {300, 100}, &РегистрацияРастра::НаОднойПрямой},
                          Case{400, 1000, {10, 100}, {10, 100}, &РегистрацияРастра::НаОднойПрямой}}) {
        SCOPED_TRACE(c.b.x());
        ScriptedPrompter prompter;
        РегистрацияРастра reg(изображение(c.w, c.h));
        const auto result = дваКлика(reg, prompter, c.a, {1000, 2000}, c.b, {1100, 2100});
        if (!c.refusal) {
            EXPECT_EQ(result, РегистрацияРастра::Итог::Зарегистрирован);
            continue;
        }
        EXPECT_EQ(result, РегистрацияРастра::Итог::Продолжить);
        EXPECT_EQ(prompter.texts().last(), *c.refusal);
        // A refusal drops both points, the accepted first one too, so the user picks the pair
        // anew.
        EXPECT_EQ(reg.ЧислоОпорныхТочек(), 0);
        EXPECT_FALSE(reg.растр().Зарегистрирован);
    }
}

TEST(RasterRegistration, NoStartsAgainCancelEndsAndACancelledPromptDropsThePoint) {
    using namespace raster_registration_test;
    ScriptedPrompter prompter;
    РегистрацияРастра reg(изображение(400, 300));
    EXPECT_EQ(дваКлика(reg, prompter, {40, 60}, {1000, 2000}, {240, 260}, {1100, 2100}, Answer::No),
              РегистрацияРастра::Итог::Продолжить);
    EXPECT_EQ(reg.ЧислоОпорныхТочек(), 0);
    // The same object takes a new pair after the answer No, which shows that nothing of the first
    // pair lingers.
    EXPECT_EQ(дваКлика(reg, prompter, {40, 60}, {1000, 2000}, {240, 260}, {1100, 2100}, Answer::Cancel),
              РегистрацияРастра::Итог::Отменена);
    EXPECT_FALSE(reg.растр().Зарегистрирован);

    // A cancelled X or Y prompt: no point, no (0, 0) registered against.
    РегистрацияРастра again(изображение(400, 300));
    prompter.type(std::nullopt);
    EXPECT_EQ(again.ВыбратьТочку(40, 60), РегистрацияРастра::Итог::Продолжить);
    EXPECT_EQ(again.ЧислоОпорныхТочек(), 0);
    // Here X is answered and only Y cancelled; the half-entered point must not count either.
    prompter.type(QString("1000"));
    prompter.type(std::nullopt);
    again.ВыбратьТочку(40, 60);
    EXPECT_EQ(again.ЧислоОпорныхТочек(), 0);

    // Coordinates with digit groups and a decimal comma.
    EXPECT_DOUBLE_EQ(КоординатаИзОтвета("1 234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(КоординатаИзОтвета(""), 0);
    // Text without a number reads as 0, so a cancelled prompt has to be recognised before the
    // conversion.
    EXPECT_DOUBLE_EQ(КоординатаИзОтвета("север"), 0);
}
