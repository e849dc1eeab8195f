/*
 * Works out where a window opens, stores that place and clears it again, and also builds the main
 * window's caption. РассчитатьПоложениеОкна reads the values that ЗаписатьПоложениеОкна wrote
 * under the same prefix, then tests the rectangle against the work area of the nearest monitor.
 * The rectangles compared must all be in twips, so pixel areas go through ВТвипы first.
 */
#include <cmath>
#include <optional>

#include "app/WindowPlacement.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"

namespace {

const QString Section = QStringLiteral("Settings");
constexpr int Допуск = 120;

// Thrown by storedNumber and caught in РассчитатьПоложениеОкна, so a single unreadable value
// discards the whole place instead of mixing stored and default numbers.
struct НеЧисло {};

// A stored number: absent gives the default, a text that is no number is an error.
double storedNumber(const QString& key, double defaultValue) {
    if (!SettingsStore::contains(Section, key))
        return defaultValue;
    const std::optional<double> value = ЧислоЦеликом(SettingsStore::value(Section, key));
    if (!value)
        throw НеЧисло{};
    return *value;
}

// Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int rounded(double value) { return static_cast<int>(std::nearbyint(value)); }

// Seven significant digits with a point whatever the locale: 1234.5678 is stored as "1234.568".
QString numberText(double value) { return QString::number(value, 'g', 7); }

}  // namespace

Область ВТвипы(const Область& pixels, double twipsPerPixelX, double twipsPerPixelY) {
    return {rounded(pixels.Left * twipsPerPixelX), rounded(pixels.Top * twipsPerPixelY),
            rounded(pixels.Right * twipsPerPixelX), rounded(pixels.Bottom * twipsPerPixelY)};
}

bool ОкноВОбласти(const Область& window, const Область& area) {
    // Each edge is tested against both bounds, so an area from 0 to 28800 accepts -120 to 28920. A
    // window that overlaps the area but sticks out further fails.
    auto within = [](int value, int low, int high) { return value >= low - Допуск && value <= high + Допуск; };
    return within(window.Left, area.Left, area.Right) && within(window.Right, area.Left, area.Right) &&
           within(window.Top, area.Top, area.Bottom) && within(window.Bottom, area.Top, area.Bottom);
}

ПоложениеОкна ПоложениеПоУмолчанию(const Область& a) {
    // The tenth left on either side centres the window: an area from 0 to 19200 gives left 1920
    // and width 15360.
    return {a.Left + 0.1 * (a.Right - a.Left), a.Top + 0.1 * (a.Bottom - a.Top), 0.8 * std::abs(a.Right - a.Left),
            0.8 * std::abs(a.Bottom - a.Top), СостояниеОкна::Обычное};
}

ПоложениеОкна ЗапасноеПоложение() { return {1000, 1000, 10000, 7000, СостояниеОкна::Обычное}; }

ПоложениеОкна РассчитатьПоложениеОкна(const QString& prefix, const Область& primaryArea,
                                       const std::function<Область(const Область&)>& nearestArea) {
    try {
        const ПоложениеОкна defaults = ПоложениеПоУмолчанию(primaryArea);
        ПоложениеОкна place;
        place.Left = storedNumber(prefix + QStringLiteral("Left"), defaults.Left);
        place.Top = storedNumber(prefix + QStringLiteral("Top"), defaults.Top);
        place.Width = storedNumber(prefix + QStringLiteral("Width"), defaults.Width);
        place.Height = storedNumber(prefix + QStringLiteral("Height"), defaults.Height);
        const int state = rounded(storedNumber(prefix + QStringLiteral("State"), 0));
        // A window never opens minimised.
        place.State = state == 2 ? СостояниеОкна::Развернутое : СостояниеОкна::Обычное;

        const Область window{rounded(place.Left), rounded(place.Top), rounded(place.Left + place.Width),
                             rounded(place.Top + place.Height)};
        // Without a callback the primary work area serves as the nearest one.
        const Область nearest = nearestArea ? nearestArea(window) : primaryArea;
        if (ОкноВОбласти(window, nearest))
            return place;
        // The stored place is dropped as a whole, its state too, so a maximised window that does
        // not fit opens normal.
        return ПоложениеПоУмолчанию(nearest);
    } catch (const НеЧисло&) {
        // This fixed place is returned without being tested against a screen.
        return ЗапасноеПоложение();
    }
}

void ЗаписатьПоложениеОкна(const QString& prefix, const ПоложениеОкна& place, bool stateAlwaysNormal) {
    // A minimised window leaves the numbers stored earlier as they are, so the next start still
    // finds its last ordinary place.
    if (place.State != СостояниеОкна::Свернутое) {
        SettingsStore::setValue(Section, prefix + QStringLiteral("Left"), numberText(place.Left));
        SettingsStore::setValue(Section, prefix + QStringLiteral("Top"), numberText(place.Top));
        SettingsStore::setValue(Section, prefix + QStringLiteral("Width"), numberText(place.Width));
        SettingsStore::setValue(Section, prefix + QStringLiteral("Height"), numberText(place.Height));
    }
    SettingsStore::setValue(Section, prefix + QStringLiteral("State"),
                            QString::number(stateAlwaysNormal ? 0 : static_cast<int>(place.State)));
}

bool СброситьПоложениеОкон() {
    if (prompter().message(QStringLiteral("Очистить сохраненные сведения о расположении окон программы?"),
                           MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
        return false;
    // The keys are removed, not zeroed, because storedNumber takes the defaults only for an absent
    // key; a stored 0 would count as a real position.
    for (const QString& prefix : ПрефиксыОкон)
        for (const char* value : {"Left", "Top", "Width", "Height", "State"})
            SettingsStore::remove(Section, prefix + QString::fromLatin1(value));
    return true;
}

QString ТекстЗаголовкаОкна(const QString& planNameBox, bool planChanged) {
    QString filePart;
    const QString name = ОбрезатьПробелы(planNameBox);
    // With a blank name the caption is just the title and version, without the asterisk even when
    // there are changes.
    if (!name.isEmpty())
        filePart = Paths::fileNameOf(name) + (planChanged ? QStringLiteral("* - ") : QStringLiteral(" - "));
    return filePart + НазваниеПрограммы + u' ' + ТекстВерсииПрограммы();
}
