/*
 * Tests the calculation of a customer's printed text in the subdocument editor, and how the
 * settings dialog stores a password. Each test puts its checks in a hook that receives the window
 * while SubdocEditorOpener::open runs, then checks the lasting results after open returns. The
 * fixture supplies the plan, its owner, scripted answers and throwaway settings. The hooks capture
 * test locals by reference, so they must run before the test body ends.
 */
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include "support/HeldService.h"
#include "support/Waits.h"

#include "plan/FakePlanEnvironment.h"

#include "platform/ScriptedPrompter.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "subdoc/PlanSubdocOwner.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocEditorOpener.h"
#include "subdoc/widgets/SubdocEditorWindow.h"

namespace {

// Presses F9 on the focused control of the window, made the active window first (a
// window's shortcut answers only in the active window).
void pressF9(SubdocEditorWindow& w) {
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    // A failed ASSERT here leaves only this helper; the calling hook goes on with its own checks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, modal::kAMomentMs));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_EQ(focus->window(), &w);
    QTest::keyClick(focus, Qt::Key_F9);
}

// The customers of a generation-8 plan opened from the plan's field pair.
class SubdocWindowCalculation : public ::testing::Test {
protected:
    SubdocWindowCalculation() {
        FixtureDescriptions& f = env.fixture();
        // Both descriptions go in before the section is built; clients() later looks the two
        // elements up by these names.
        f.addField(РазделТитульныйЛист, "КРЗаказчикXML", "Исправить", "Сведения о заказчике");
        f.addField(РазделТитульныйЛист, "КРЗаказчик", "Текст", "! 3. Сведения о заказчике кадастровых работ");
        env.ОчиститьРедактор();
        env.ПостроитьРаздел();
        // Building the plan must not count as a change, so each test starts from an unchanged one.
        env.план().УстановитьПланИзменен(false);
    }
    ~SubdocWindowCalculation() override { showHook.reset(); }
    SubdocRequest clients() {
        SubdocRequest r;
        r.sRVers = "Clients";
        r.formname = "Титульный - Сведения о заказчике";
        r.qMain = env.элемент("КРЗаказчикXML");
        r.kMain = env.элемент("КРЗаказчик");
        r.версияXML = 8;
        return r;
    }

    ScriptedPrompter prompts;
    TemporarySettings settings;
    FakePlanEnvironment env;
    // Built from what env returns, so it must stay declared after env: members are initialised in
    // declaration order.
    PlanSubdocOwner owner{env.план(), env.описания(), "Межевой план"};
    HeldService<SubdocEditorOpener::ShowHookService> showHook;
};

TEST_F(SubdocWindowCalculation, F9ComposesThePrintTextOfTheFocusedField) {
    // Without this flag the test would pass with none of the hook's checks made, had the hook not
    // run.
    bool looked = false;
    showHook.hold([&](SubdocEditorWindow& w) {
        looked = true;
        ОписаниеПоддокумента& d = *w.описание();
        const int print = d.НомерЗакладки("NotXML_КРЗаказчик");
        TextGrid* persons = w.Cells(d.НомерЗакладки("Clients/Person"));
        ASSERT_NE(persons, nullptr);
        persons->setText(1, 1, "Иванов");
        persons->setText(1, 2, "Иван");
        // Position 3 stays unset, and the text expected below leaves no gap for it: "Иванов Иван,
        // СНИЛС 123".
        persons->setText(1, 4, "СНИЛС 123");
        // Cleared after filling the grid, so the changed flag checked below can come only from F9.
        w.установитьИзменен(false);
        w.show();
        w.Элемент(print, 0)->setFocus();
        pressF9(w);
        EXPECT_EQ(w.документ().value(print), "Иванов Иван, СНИЛС 123");
        EXPECT_TRUE(w.изменен());
        EXPECT_EQ(w.windowTitle(), "Титульный - Сведения о заказчике *");

        // The toolbar button does the same and asks before replacing the text.
        prompts.answer(Answer::Cancel);
        w.кнопка("Calculate")->trigger();
        // Exactly one question: F9 found the field empty and asked nothing, while the button finds
        // the text F9 composed.
        EXPECT_EQ(prompts.texts(), QStringList{"Поле уже заполнено. Продолжить?"});
        w.установитьИзменен(false);
        w.close();
    });
    SubdocEditorOpener::open(clients(), owner);
    EXPECT_TRUE(looked);
}

TEST_F(SubdocWindowCalculation, TheSettingsDialogKeepsThePasswordInTheStoreAndIgnoresF9) {
    ПамятьСекретов secrets;
    // Declared after the store it installs, so it is destroyed first and never outlives it.
    const Service<ХранилищеСекретов>::Scope secretsInstalled(secrets);
    SubdocRequest r;
    r.rejim = true;
    r.formname = "Настройки";
    showHook.hold([&](SubdocEditorWindow& w) {
        ОписаниеПоддокумента& d = *w.описание();
        w.show();
        const int login = d.НомерЗакладки("МПЛогин");
        w.Элемент(login, 0)->setFocus();
        pressF9(w);
        EXPECT_TRUE(prompts.texts().isEmpty());  // no calculation in the settings dialog
        w.документ().setValue(login, "инженер");
        w.документ().setValue(d.НомерЗакладки("МППароль"), "Секрет-1");
        w.okButton()->click();
    });
    SubdocEditorOpener::open(r);
    EXPECT_EQ(secrets.прочитать("МППароль"), QString("Секрет-1"));
    EXPECT_EQ(SettingsStore::value("Settings", "МПЛогин"), "инженер");
    // The login goes to the settings, but the password must not appear there, not even under its
    // own key.
    EXPECT_FALSE(SettingsStore::contains("Settings", "МППароль"));

    // Reopened and saved untouched, the password stays.
    showHook.hold([&](SubdocEditorWindow& w) {
        // The field comes up empty although the store holds "Секрет-1", so pressing OK on an empty
        // password must not overwrite the stored one.
        EXPECT_EQ(w.документ().value(w.описание()->НомерЗакладки("МППароль")), "");
        w.okButton()->click();
    });
    SubdocEditorOpener::open(r);
    EXPECT_EQ(secrets.прочитать("МППароль"), QString("Секрет-1"));
}

}  // namespace
