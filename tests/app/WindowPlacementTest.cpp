/*
 * Checks how a window's place is judged, calculated, stored and reset, with lengths in twips. The
 * calculation takes the primary work area and a function that returns the nearest one as
 * arguments, so made-up monitors can be used. Places pass through SettingsStore as text, under the
 * window's prefix joined to a field name. Tests that touch the settings create a TemporarySettings
 * first and rely on starting without stored values. The caption test at the end is independent of
 * all this.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "app/WindowPlacement.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"

namespace {

// A work area of 1920 × 1040 pixels in twips.
const Область Primary{0, 0, 28800, 15600};
// A second monitor to the right.
const Область Second{28800, 0, 48000, 16200};

// The values are text so that a test can also store something that is no number. The prefix runs
// straight into the field name: "View" gives "ViewLeft".
void store(const QString& prefix, const QString& left, const QString& top, const QString& width,
           const QString& height, const QString& state) {
    SettingsStore::setValue("Settings", prefix + "Left", left);
    SettingsStore::setValue("Settings", prefix + "Top", top);
    SettingsStore::setValue("Settings", prefix + "Width", width);
    SettingsStore::setValue("Settings", prefix + "Height", height);
    SettingsStore::setValue("Settings", prefix + "State", state);
}

Область nearestOfTwo(const Область& window) {
    // The monitor whose centre is nearer to the window's centre.
    auto centre = [](const Область& a) { return std::pair((a.Left + a.Right) / 2, (a.Top + a.Bottom) / 2); };
    auto [wx, wy] = centre(window);
    auto distance = [&](const Область& a) {
        auto [x, y] = centre(a);
        // Squared distances order the same way as distances, so no root is needed. The conversion
        // to double comes before the multiplication because the square of a difference such as
        // 50000 does not fit a 32-bit integer.
        return double(x - wx) * (x - wx) + double(y - wy) * (y - wy);
    };
    // At equal distance the primary area wins.
    return distance(Primary) <= distance(Second) ? Primary : Second;
}

}  // namespace

TEST(WindowPlacement, TheFitAllowsOneHundredTwentyTwipsOutside) {
    const Область area{0, 0, 15000, 9000};
    struct Case {
        Область window;
        bool fits;
    };
    // For each edge the first row has the last value that fits and the second the first that does
    // not. At 15 twips to a pixel the 120 allowed are 8 pixels.
    const Case cases[] = {
        {{-120, 0, 5000, 5000}, true},   {{-121, 0, 5000, 5000}, false},  // left edge
        {{0, -120, 5000, 5000}, true},   {{0, -121, 5000, 5000}, false},  // top edge
        {{0, 0, 15120, 5000}, true},     {{0, 0, 15121, 5000}, false},    // right edge
        {{0, 0, 5000, 9120}, true},      {{0, 0, 5000, 9121}, false},     // bottom edge
        {{-60, -60, 15060, 9060}, true},                                  // a maximised frame
        {{20000, 0, 25000, 5000}, false},                                 // on another monitor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.Left << "," << c.window.Top << "," << c.window.Right << ","
                                        << c.window.Bottom);
        EXPECT_EQ(ОкноВОбласти(c.window, area), c.fits);
    }
}

TEST(WindowPlacement, WorkAreasConvertToTwips) {
    EXPECT_EQ(ВТвипы({0, 0, 1920, 1040}), Primary);
    // The two extra arguments are twips per pixel across and down: 10 × 12 = 120 and 30 × 12 =
    // 360, 20 × 16 = 320 and 40 × 16 = 640. Without them both are 15, as in the line above.
    EXPECT_EQ(ВТвипы({10, 20, 30, 40}, 12, 16), (Область{120, 320, 360, 640}));
}

TEST(WindowPlacement, FirstStartCoversEightyPercentOfThePrimaryWorkArea) {
    TemporarySettings settings;
    const ПоложениеОкна place = РассчитатьПоложениеОкна("Main", Primary, nearestOfTwo);
    // 80% of 28800 is 23040 and 80% of 15600 is 12480. The remaining 20% is split evenly, which
    // leaves 2880 at the left and 1560 at the top.
    EXPECT_EQ(place, (ПоложениеОкна{2880, 1560, 23040, 12480, СостояниеОкна::Обычное}));
}

TEST(WindowPlacement, StoredPlacesAndStates) {
    struct Case {
        const char* name;
        QStringList stored;  // Left, Top, Width, Height, State
        ПоложениеОкна expected;
    };
    // Two different fallbacks appear here. A place that fits no work area is replaced whole by the
    // 80% default, size included, and is not pushed back by the missing twips. A bound that is no
    // number gives the fixed place 1000, 1000, 10000, 7000 instead. For the detached monitor the
    // default comes from the second area: its width of 19200 gives 15360 and a margin of 1920, and
    // the stored maximised state is dropped.
    const Case cases[] = {
        {"kept", {"1500", "900", "12000", "8000", "0"}, {1500, 900, 12000, 8000, СостояниеОкна::Обычное}},
        {"121 twips to the left is moved back", {"-121", "900", "12000", "8000", "0"},
         {2880, 1560, 23040, 12480, СостояниеОкна::Обычное}},
        {"120 twips to the left stays", {"-120", "900", "12000", "8000", "0"},
         {-120, 900, 12000, 8000, СостояниеОкна::Обычное}},
        {"minimised opens normal at the stored bounds", {"1500", "900", "12000", "8000", "1"},
         {1500, 900, 12000, 8000, СостояниеОкна::Обычное}},
        {"maximised opens maximised", {"-60", "-60", "28920", "15720", "2"},
         {-60, -60, 28920, 15720, СостояниеОкна::Развернутое}},
        {"a decimal comma is read", {"1500,5", "900", "12000", "8000", "0"},
         {1500.5, 900, 12000, 8000, СостояниеОкна::Обычное}},
        {"a width that is no number gives the fixed place", {"1500", "900", "широко", "8000", "0"},
         {1000, 1000, 10000, 7000, СостояниеОкна::Обычное}},
        {"an empty value is no number", {"", "900", "12000", "8000", "0"},
         {1000, 1000, 10000, 7000, СостояниеОкна::Обычное}},
        {"a place on the second monitor stays", {"30000", "1000", "12000", "8000", "0"},
         {30000, 1000, 12000, 8000, СостояниеОкна::Обычное}},
        {"a monitor no longer attached: the defaults of the nearest", {"50000", "1000", "12000", "8000", "2"},
         {28800 + 1920, 1620, 15360, 12960, СостояниеОкна::Обычное}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created inside the loop so that no row sees the values of the one before.
        TemporarySettings settings;
        store("View", c.stored[0], c.stored[1], c.stored[2], c.stored[3], c.stored[4]);
        // The detached monitor case has only the second monitor's area as nearest.
        auto nearest = QString(c.name).startsWith("a monitor") ? [](const Область&) { return Second; }
                                                                : std::function<Область(const Область&)>(nearestOfTwo);
        EXPECT_EQ(РассчитатьПоложениеОкна("View", Primary, nearest), c.expected);
    }
}

TEST(WindowPlacement, AbsentValuesTakeTheirDefaultsOneByOne) {
    TemporarySettings settings;
    SettingsStore::setValue("Settings", "MainWidth", "9000");
    const ПоложениеОкна place = РассчитатьПоложениеОкна("Main", Primary, nearestOfTwo);
    // Only the width is replaced. The left edge remains the one calculated for the default width,
    // so the narrower window is not centred.
    EXPECT_EQ(place, (ПоложениеОкна{2880, 1560, 9000, 12480, СостояниеОкна::Обычное}));
}

TEST(WindowPlacement, WritingStoresTheNumbersOnlyWhenNotMinimised) {
    TemporarySettings settings;
    ЗаписатьПоложениеОкна("frmClsf", {1500, 900, 12000, 8000.5, СостояниеОкна::Развернутое});
    EXPECT_EQ(SettingsStore::value("Settings", "frmClsfLeft"), "1500");
    EXPECT_EQ(SettingsStore::value("Settings", "frmClsfHeight"), "8000.5");
    EXPECT_EQ(SettingsStore::value("Settings", "frmClsfState"), "2");
    // A minimised window changes only its state, so the last usable bounds survive. Reading such
    // an entry opens the window normally at those bounds.
    ЗаписатьПоложениеОкна("frmClsf", {1, 2, 3, 4, СостояниеОкна::Свернутое});
    EXPECT_EQ(SettingsStore::value("Settings", "frmClsfLeft"), "1500");
    EXPECT_EQ(SettingsStore::value("Settings", "frmClsfState"), "1");
    // With the last argument true the state is written as 0 although the window is maximised, and
    // the bounds are written as usual.
    ЗаписатьПоложениеОкна("frmClsf", {1, 2, 3, 4, СостояниеОкна::Развернутое}, true);
    EXPECT_EQ(SettingsStore::value("Settings", "frmClsfState"), "0");
    EXPECT_EQ(SettingsStore::value("Settings", "frmClsfLeft"), "1");
}

TEST(WindowPlacement, ResetAsksAndDeletesEveryStoredPlace) {
    TemporarySettings settings;
    for (const QString& prefix : ПрефиксыОкон)
        store(prefix, "1", "2", "3", "4", "0");
    // An entry in the same group that is no window place; the reset has to leave it alone.
    SettingsStore::setValue("Settings", "NoMSGVersionMPXML", "1");
    ScriptedPrompter script;
    script.answer(Answer::No);
    EXPECT_FALSE(СброситьПоложениеОкон());
    // Six prefixes with five values each, plus the unrelated entry. A prefix added to ПрефиксыОкон
    // raises this number by five.
    EXPECT_EQ(SettingsStore::keys("Settings").size(), 31);
    EXPECT_TRUE(СброситьПоложениеОкон());  // unscripted: Yes, the first button
    EXPECT_EQ(SettingsStore::keys("Settings"), QStringList{"NoMSGVersionMPXML"});
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Очистить сохраненные сведения о расположении окон программы?"));
    EXPECT_EQ(script.shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(script.shown()[0].icon, MessageIcon::Question);
}

TEST(WindowCaption, NameMarkTitleAndVersion) {
    struct Case {
        QString box;
        bool changed;
        QString caption;
    };
    // A box that is empty after trimming drops the name and also the mark, even when the plan has
    // changed. From a path the part after the last slash or backslash is used, with its extension,
    // and the asterisk follows it without a space.
    const Case cases[] = {
        {"", false, QStringLiteral("Тессера: Межевой план 7.7.4")},
        {"   ", true, QStringLiteral("Тессера: Межевой план 7.7.4")},
        {QStringLiteral("План 1"), true, QStringLiteral("План 1* - Тессера: Межевой план 7.7.4")},
        {QStringLiteral("План 1"), false, QStringLiteral("План 1 - Тессера: Межевой план 7.7.4")},
        {QStringLiteral(" /home/u/Планы/Участок 5.vmr "), false,
         QStringLiteral("Участок 5.vmr - Тессера: Межевой план 7.7.4")},
        {QStringLiteral("C:\\Планы\\Старый.vmr"), true, QStringLiteral("Старый.vmr* - Тессера: Межевой план 7.7.4")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        EXPECT_EQ(ТекстЗаголовкаОкна(c.box, c.changed), c.caption);
    }
}
