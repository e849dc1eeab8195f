#include <QApplication>

#include <gtest/gtest.h>

#include "support/QtPrinters.h"
#include "support/HeldService.h"

#include "mainwindow/widgets/EditCommand.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/PlanSubdocEditor.h"
#include "subdoc/widgets/SubdocEditorOpener.h"
#include "subdoc/widgets/SubdocEditorWindow.h"

// The browse button of the customer field of a generation-8 plan opens the
// sub-document editor over the plan; what is confirmed there stands in the plan's value and
// print fields, and the plan is marked changed.
namespace {

TEST(PlanSubdocEditorFromTheMainWindow, TheEditCommandOpensTheCustomerDocumentAndTheConfirmedValueReachesThePlan) {
    TemporarySettings settings;
    ScriptedPrompter prompts;
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    QApplication::setActiveWindow(&window);
    РедакторПоддокументовПлана editor(&window);
    window.editCommand().setSubDocumentEditor(&editor);
    currentPlan().УстановитьПланИзменен(false);

    QString kind;
    QString protocol;
    HeldService<SubdocEditorOpener::ShowHookService> showHook;
    showHook.hold([&](SubdocEditorWindow& w) {
        w.setProtocolViewer([&](const QString& text) { protocol += text; });
        kind = w.описание()->ЗаклИмя(1);
        w.документ().setValue(1, "Иванов Иван");
        TextGrid* persons = w.Cells(w.описание()->НомерЗакладки("Clients/Person"));
        ASSERT_NE(persons, nullptr);
        persons->setText(1, 1, "Иванов");
        persons->setText(1, 2, "Иван");
        persons->setText(1, 4, "СНИЛС 123");
        persons->setText(1, 5, "<GroupSnils><SNILS>12345678901</SNILS></GroupSnils>");
        w.сохранить(true);
    });
    // The "Заполнить" button of the value field, whose companion shows the print text.
    window.editCommand().ОбзорПоля(НомерЭлемента(1, НомерЗакладки("КРЗаказчикXML")));
    showHook.reset();

    EXPECT_EQ(kind, "NotXML_КРЗаказчик") << prompts.texts().join('\n').toStdString();
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('\n').toStdString() << protocol.toStdString();
    EXPECT_EQ(currentPlan().value(НомерЭлемента(1, НомерЗакладки("КРЗаказчик"))), "Иванов Иван");
    EXPECT_TRUE(currentPlan().value(НомерЭлемента(1, НомерЗакладки("КРЗаказчикXML"))).startsWith("<Clients>"))
        << currentPlan().value(НомерЭлемента(1, НомерЗакладки("КРЗаказчикXML"))).toStdString();
    EXPECT_TRUE(currentPlan().ПланИзменен());
}

}  // namespace
