#include "support/QtPrinters.h"

#include "editor/widgets/EditCommand.h"
#include "editor/widgets/MainWindow.h"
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

#include <QApplication>

#include <gtest/gtest.h>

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
    SubdocEditorOpener::setShowHook([&](SubdocEditorWindow& w) {
        kind = w.описание()->ЗаклИмя(1);
        w.документ().setValue(1, "ООО «Межа»");
        TextGrid* organisations = w.Cells(w.описание()->НомерЗакладки("Clients/Organization"));
        if (organisations) {
            organisations->setText(1, 1, "ООО «Межа»");
        }
        w.сохранить(true);
    });
    const int field = НомерЭлемента(1, НомерЗакладки("КРЗаказчик"));
    QWidget* control = window.sectionEditor()->Элемент(field, 0);
    ASSERT_NE(control, nullptr);
    control->setFocus();
    if (QApplication::focusWidget() != control)
        GTEST_SKIP() << "the offscreen platform gave no keyboard focus";
    // The "Заполнить" button of the value field, whose companion shows the print text.
    window.editCommand().ОбзорПоля(НомерЭлемента(1, НомерЗакладки("КРЗаказчикXML")));
    SubdocEditorOpener::setShowHook({});

    EXPECT_EQ(kind, "NotXML_КРЗаказчик") << prompts.texts().join('\n').toStdString();
    EXPECT_EQ(currentPlan().value(НомерЭлемента(1, НомерЗакладки("КРЗаказчик"))), "ООО «Межа»");
    EXPECT_TRUE(currentPlan().value(НомерЭлемента(1, НомерЗакладки("КРЗаказчикXML"))).startsWith("<Clients>"))
        << currentPlan().value(НомерЭлемента(1, НомерЗакладки("КРЗаказчикXML"))).toStdString();
    EXPECT_TRUE(currentPlan().ПланИзменен());
}

}  // namespace
