#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QStatusBar>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include "editor/SectionEditorEngine.h"
#include "editor/widgets/SectionEditor.h"
#include "plan/PlanDocument.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "subdoc/SubdocRequest.h"
#include "subdoc/widgets/SubdocCommandWindow.h"
#include "subdoc/widgets/SubdocCommands.h"
#include "subdoc/widgets/SubdocNestedEditing.h"
#include "support/SampleDescriptions.h"
#include "support/WidgetDriving.h"

// A small window for the sub-document editor's commands: a section editor over the sample
// descriptions and a new plan, one text field of its own ("Text1", element 1) and a status
// bar, the real command dispatch and nested editing over it. It has no sub-document
// description. The window's own operations are kept (`done`: "New", "Open", "Save",
// "SaveClose", "RAdd", "RDel", "Calculate"; `changes`: every unsaved mark), so that a test sees
// what a command asked of its window.
class SmallSubdocWindow final : public SubdocShellWindow {
public:
    SmallSubdocWindow() : pageEngine(plan, descriptions) {
        host.setObjectName(QStringLiteral("SmallSubdocWindow"));
        host.setWindowTitle(QStringLiteral("Окно поддокумента"));
        field = new QLineEdit(&host);
        field->setObjectName(QStringLiteral("Text1"));
        pageEditor = new SectionEditor(pageEngine);
        status = new QStatusBar(&host);
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(field);
        layout->addWidget(pageEditor);
        layout->addWidget(status);
        dispatch = new SubdocCommands(*this);  // a child of the window
        host.resize(700, 500);
        host.show();
        pageEngine.ПостроитьНовыйПлан();
    }

    QWidget* окно() override { return &host; }
    const SubdocRequest& request() const override { return subdocRequest; }
    ОписаниеПоддокумента* описание() const override { return nullptr; }
    PlanDocument& документ() override { return plan; }
    SectionEditor* editor() const override { return pageEditor; }
    SectionEditorEngine* engine() const override { return &pageEngine; }
    QStatusBar* statusBar() const override { return status; }
    void сообщить(const QString& text) override { status->showMessage(text); }
    bool loaded() const override { return true; }
    bool заполняется() const override { return false; }
    void установитьИзменен(bool changed) override { changes << changed; }
    QWidget* Элемент(int n, int mode = 0) override { return n == 1 && mode == 0 ? field : nullptr; }
    int НомерПоляЭлемента(const QWidget* control) const override { return control && control == field ? 1 : -1; }
    TextGrid* Cells(int) override { return nullptr; }
    void УбратьКомбо() override { ++combosHidden; }
    QWidget* СледующееПоле(int) override { return nullptr; }
    std::optional<bool> флажокГлавногоОкна(const QString&) const override { return std::nullopt; }
    SubdocCommands& команды() override { return *dispatch; }
    void нажатьРедактировать() override { dispatch->выполнить(QStringLiteral("keyRed")); }
    SubdocNestedEditing& вложенное() const override { return nested; }
    bool открытьВложенный(const SubdocRequest& request, SubdocOwner&) override {
        nestedOpened << request.sRVers;
        return false;
    }

    void НовыйДокумент() override { done << QStringLiteral("New"); }
    void ПереоткрытьДокумент() override { done << QStringLiteral("Open"); }
    bool сохранить(bool закрыть) override {
        done << (закрыть ? QStringLiteral("SaveClose") : QStringLiteral("Save"));
        return true;
    }
    void добавитьРаздел() override { done << QStringLiteral("RAdd"); }
    void удалитьРаздел() override { done << QStringLiteral("RDel"); }
    void Расчет() override { done << QStringLiteral("Calculate"); }
    int версияXML() const override { return 8; }
    QToolBar* toolBar() const override { return nullptr; }
    QAction* кнопка(const QString&) const override { return nullptr; }
    QMenu* меню(const QString&) const override { return nullptr; }
    int FGIndexM() const override { return -1; }

    // Gives the control the keyboard focus in the active window; false when the platform gives
    // none.
    bool focus(QWidget* control) { return ДатьФокус(control); }

    TemporarySettings settings;
    ScriptedPrompter prompter;
    SubdocRequest subdocRequest;
    SampleDescriptions descriptions;
    PlanDocument plan;
    mutable SectionEditorEngine pageEngine;
    mutable SubdocNestedEditing nested{*this};
    QWidget host;
    QLineEdit* field = nullptr;
    SectionEditor* pageEditor = nullptr;
    QStatusBar* status = nullptr;
    SubdocCommands* dispatch = nullptr;
    QStringList done;
    QList<bool> changes;
    QStringList nestedOpened;  // the kinds of the nested editors asked for
    int combosHidden = 0;
};
