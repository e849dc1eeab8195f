/*
 * Checks the request-number field of a statement against an encrypted exchange log that the test
 * writes itself. The log is sealed with a fresh key kept in an in-test secret store, and it names
 * the same plan that is made current in the main window. The statement is then opened through the
 * opener, and a hook drives the shown window: it scrolls to the field, types, clicks, presses F9
 * and closes. What the hook sees is copied into outer variables and compared once the opener has
 * returned.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include "support/HeldService.h"
#include "support/Waits.h"

#include "app/Globals.h"
#include "editor/SectionEditorEngine.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "exchange/ExchangeLog.h"
#include "plan/PlanFileState.h"
#include "platform/GostCrypto.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocEditorOpener.h"
#include "subdoc/widgets/SubdocEditorWindow.h"

// The statement's request-number field over the exchange log of the plan open in the main
// window: its list on focus, and F9 for the number of the suspended statement.
namespace {
namespace statement_request_number_test {

// Writes the log as the program expects to find it: the sealing key goes into the secret store as
// Base64, and the file holds only the sealed bytes. The key is new on each call, so the store
// passed here must be the one the program reads from. A failed ASSERT leaves only this helper, not
// the test that called it.
void записатьЖурнал(ПамятьСекретов& secrets, const QString& planPath) {
    const QByteArray key = Криптография::случайныйКлюч();
    secrets.сохранить(КлючСекретаЖурнала, QString::fromLatin1(key.toBase64()), nullptr);
    // Two numbers have statuscode "0042" and one has "0040"; the test expects the list to hold the
    // first two in file order and to leave out 77-01/15-9.
    const QByteArray text = QStringLiteral("<root><vmrfiles path=\"%1\"><send><zip num=\"77-01/15-1\" statuscode=\"0042\"/>"
                                           "<zip num=\"77-01/15-9\" statuscode=\"0040\"/><zip num=\"77-01/14-2\" "
                                           "statuscode=\"0042\"/></send></vmrfiles></root>")
                                .arg(planPath)
                                .toUtf8();
    QFile file(ПутьЖурналаОбмена());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Криптография::запечатать(text, key));
}

}  // namespace statement_request_number_test
}  // namespace

TEST(StatementRequestNumber, TheFieldListsThePlansNumbersOnFocusAndF9FillsTheSuspendedOne) {
    using namespace statement_request_number_test;
    TemporarySettings settings;
    ScriptedPrompter prompts;
    ПамятьСекретов secrets;
    // The store is declared before its scope, so it is destroyed after it and stays valid for as
    // long as it is installed.
    const Service<ХранилищеСекретов>::Scope secretsInstalled(secrets);
    // The log object is shared, so it is reset before this test's file is written and again at the
    // end, which keeps one test's log out of another.
    ЖурналОбмена::общий().сбросить();
    QDir().mkpath(ПапкаПрограммы() + "/Планы");
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    // The plan's name and the path given to the log below must agree on "План 1", since the field
    // lists the numbers of the plan that is open.
    currentPlan().файл().TextFile = "План 1";
    записатьЖурнал(secrets, ПапкаПрограммы() + "/Планы/План 1.vmr");

    QStringList listed;
    QString afterF9, typedKept;
    HeldService<SubdocEditorOpener::ShowHookService> showHook;
    showHook.hold([&](SubdocEditorWindow& w) {
        w.resize(1000, 700);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, modal::kAMomentMs));
        const int n = w.описание()->НомерЗакладки("Requests_GZK_Realty/ReqRegFolder");
        ASSERT_GE(n, 0);
        auto* combo = qobject_cast<QComboBox*>(w.Элемент(n, 0));
        ASSERT_NE(combo, nullptr);
        SectionEditorEngine& engine = *w.engine();
        engine.выбратьВкладкуКомандой(engine.последняяВкладкаРаздела("Requests_GZK_Realty"));
        QApplication::processEvents();
        // The page lays its fields out as it scrolls: down to the field, as the engineer scrolls.
        QScrollBar* bar = w.editor()->pageScrollBar();
        // The bound on the maximum ends the loop if the field never shows; the events processed
        // after each step let the page lay out before visibility is asked again.
        while (!combo->isVisible() && bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + 1);
            QApplication::processEvents();
        }
        ASSERT_TRUE(combo->isVisible());
        // This text is not among the log's numbers, so finding it unchanged after the click proves
        // that filling the list does not replace what was typed.
        combo->setEditText("свой номер");
        QTest::mouseClick(combo->lineEdit() ? static_cast<QWidget*>(combo->lineEdit()) : combo, Qt::LeftButton);
        QApplication::processEvents();
        for (int i = 0; i < combo->count(); ++i)
            listed << combo->itemText(i);
        typedKept = combo->currentText();
        // A filled field asks before its value is replaced.
        prompts.answer(Answer::Yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        QApplication::processEvents();
        // Read from the document, not from the combo box, so the number must have reached the
        // stored value.
        afterF9 = w.документ().value(n);
        // Closed without saving: "Нет" to the question about the changes.
        prompts.answer(Answer::No);
        w.close();
    });
    SubdocRequest r;
    r.sRVers = "Requests_GZK_Realty";
    r.formname = "Заявление";
    SubdocEditorOpener::open(r, &window);
    showHook.reset();
    ЖурналОбмена::общий().сбросить();

    EXPECT_EQ(listed, QStringList({"77-01/15-1", "77-01/14-2"}));
    EXPECT_EQ(typedKept, "свой номер");
    EXPECT_EQ(afterF9, "77-01/15-1") << prompts.texts().join('\n').toStdString();
}
