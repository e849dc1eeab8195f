#pragma once

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/QtPrinters.h"
#include "support/HeldService.h"

#include "plan/FakePlanEnvironment.h"
#include "subdoc/CustomerAndDocumentsPlan.h"

#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "subdoc/PlanSubdocOwner.h"
#include "subdoc/widgets/SubdocEditorOpener.h"
#include "subdoc/widgets/SubdocEditorWindow.h"
#include "subdoc/widgets/SubdocNestedEditing.h"
#include "subdoc/widgets/SubdocPrintDialogs.h"

// A generation-8 plan with a field pair ("КРЗаказчикXML" and its one-line display field
// "КРСведения") and the table of source documents, its owner, scripted questions and a
// throwaway settings store; editors over the field pair or a row of the table, shown as the
// user has them. The hooks of the nested windows, the address dialog and the printing dialogs
// are reset afterwards.
class SubdocWindowFixture : public ::testing::Test {
protected:
    SubdocWindowFixture() {
        ОписатьЗаказчикаИДокументы(env, "КРСведения", "Сведения о заказчике");
        env.план().grid(env.элемент("ИДДокументы"))->setRows(3);
        env.план().УстановитьПланИзменен(false);
    }
    ~SubdocWindowFixture() override {
        showHook.reset();
        addressOpener.reset();
        printDialogs.reset();
    }

    // An editor of the kind over the field pair, or over row `rowMain` of the source documents.
    std::unique_ptr<SubdocEditorWindow> openWindow(const QString& kind, const QString& title, int rowMain = -1) {
        SubdocRequest r;
        r.sRVers = kind;
        r.formname = title;
        r.qMain = rowMain < 0 ? env.элемент("КРЗаказчикXML") : env.описания().НомерЗакладки("ИДДокументы");
        r.kMain = rowMain < 0 ? env.элемент("КРСведения") : env.элемент("ИДДокументы");
        r.rowMain = rowMain;
        r.версияXML = 8;
        auto w = std::make_unique<SubdocEditorWindow>(r, &owner);
        EXPECT_TRUE(w->load());
        w->setProtocolViewer([this](const QString& text) { protocols << text; });
        w->resize(1000, 700);
        w->show();
        QApplication::setActiveWindow(w.get());
        return w;
    }

    // The nested windows run through `look` in place of their modal loop.
    void onNested(const std::function<void(SubdocEditorWindow&)>& look) {
        showHook.hold([this, look](SubdocEditorWindow& w) {
            w.setProtocolViewer([this](const QString& text) { protocols << text; });
            ++nestedShown;
            look(w);
        });
    }

    ScriptedPrompter prompts;
    RecordingStatusSink status;
    QStringList protocols;
    TemporarySettings settings;
    FakePlanEnvironment env;
    PlanSubdocOwner owner{env.план(), env.описания(), "Межевой план"};
    int nestedShown = 0;  // the nested windows run through onNested
    // The hooks of the nested windows and the address dialog, and the printing dialogs, as a
    // test installs them.
    HeldService<SubdocEditorOpener::ShowHookService> showHook;
    HeldService<SubdocNestedEditing::AddressOpenerService> addressOpener;
    HeldService<Service<ДиалогиПечати>> printDialogs;
};
