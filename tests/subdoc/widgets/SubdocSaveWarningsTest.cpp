// The question a sub-document's save asks when it formed warnings: its buttons say what they
// do, «Открыть протокол» stops the save and «Сохранить» saves; the protocol is shown either way.
// With TESSERA_SCREENSHOT_DIR set the question is saved there as a picture.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "subdoc/widgets/SubdocWindowFixture.h"

#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocEditorWindow.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"

namespace {

class SubdocSaveWarnings : public SubdocWindowFixture {
protected:
    // A SNILS ticked for the electronic document that its printed wording does not hold: a
    // warning, not an error.
    std::unique_ptr<SubdocEditorWindow> snilsWithAWarning() {
        auto w = openWindow("GroupSnils", "СНИЛС");
        ОписаниеПоддокумента& d = *w->описание();
        w->документ().setValue(1, "СНИЛС нет");
        w->документ().setValue(d.НомерЗакладки("GroupSnils/XMLTextNode"), "1");
        w->документ().setValue(d.НомерЗакладки("GroupSnils/SNILS"), "12345678901");
        return w;
    }
    RealDialogs dialogs;
};

TEST_F(SubdocSaveWarnings, TheButtonsSayWhatTheyDo) {
    for (const QString& pressed : {QStringLiteral("Открыть протокол"), QStringLiteral("Сохранить")}) {
        SCOPED_TRACE(pressed.toStdString());
        protocols.clear();
        auto w = snilsWithAWarning();
        QString text;
        QStringList buttons;
        QString defaultButton;
        modal::Driver watch([&](QWidget* up) {
            auto* box = qobject_cast<QMessageBox*>(up);
            if (!box)
                return false;
            text = box->text();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            modal::screenshot(QStringLiteral("subdoc-save-warnings"), box);
            return modal::click(box, pressed);
        });
        QTest::mouseClick(w->okButton(), Qt::LeftButton);
        ASSERT_TRUE(modal::waitFor([&] { return watch.done(); }));
        EXPECT_EQ(text, "При сохранении в введенных данных сформированы предупреждения. Предупреждения не являются "
                        "ошибками, они выдаются, если есть сомнения (несоответствия) в правильности введенной "
                        "информации. \"Открыть протокол\" - не сохранять и открыть протокол ошибок, \"Сохранить\" - "
                        "продолжить сохранение (протокол тоже будет открыт).");
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"Открыть протокол", "Сохранить"}));
        EXPECT_EQ(defaultButton, "Открыть протокол");
        EXPECT_EQ(protocols.size(), 1);
        const bool saved = pressed == u"Сохранить";
        EXPECT_EQ(w->isVisible(), !saved);
        EXPECT_EQ(env.план().value(env.элемент("КРЗаказчикXML")).contains("12345678901"), saved)
            << env.план().value(env.элемент("КРЗаказчикXML")).toStdString();
        if (!saved) {
            EXPECT_EQ(w->statusBar()->currentMessage(), "Сохранение отменено. Сформированы предупреждения.");
        }
        w->установитьИзменен(false);
    }
}

}  // namespace
