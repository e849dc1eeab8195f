#include <gtest/gtest.h>

#include "editor/AddressAbbreviations.h"
#include "editor/widgets/MainWindow.h"
#include "model/AddressTypes.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"

// Regression: the fixed address element types were filled only by a test. The main window's
// load fills them, and the generation switch of the load leaves the generation-8 lists.
TEST(MainWindowLoad, FillsTheAddressElementTypes) {
    TemporarySettings settings;
    ТипыАдреса() = {};
    ТипыАдресаНовые() = {};
    MainWindow window;
    for (int level = 1; level <= ЧислоУровнейАдреса; ++level) {
        SCOPED_TRACE(level);
        EXPECT_FALSE(ТипыАдреса()[level].isEmpty());
        EXPECT_EQ(ТипыАдреса()[level], ВстроенныеТипыАдреса()[level]);
        EXPECT_EQ(ТипыАдресаНовые()[level], ТипыАдресаПоколения(8)[level]);
    }
}
