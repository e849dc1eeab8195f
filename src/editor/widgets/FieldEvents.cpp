/*
 * Applies the main window's own rules when a field control gains or loses focus, is clicked,
 * edited or chosen from, on top of what the base class does for the same event. Handlers receive
 * element number n, turn it into a description index with ИндексОписания, and pick a rule by that
 * description's key or kind. Results go to the plan document, to other controls found through the
 * section editor, or to both. The folder and adjacent-owner rules also run after each page layout,
 * through a callback held by the section editor for this object's lifetime.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "editor/widgets/FieldEvents.h"

#include "app/Globals.h"
#include "editor/ClassifierSearch.h"
#include "editor/FieldEventRules.h"
#include "editor/PhraseMenus.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/ClassifierSearchWindow.h"
#include "editor/widgets/FieldControls.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/CommandWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "export/DocumentExport.h"
#include "model/ClassifierTable.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanFileState.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"

namespace {

// Dynamic property set on a control once its signals are connected here.
const char* const кПодключено = "fieldEventsConnected";
// Compared with the first item of a list to tell whether the list offers the classifier search.
const QString кНайти = QStringLiteral("Найти...");

}  // namespace

// The follower captures this, so it must not outlive the object; the destructor replaces it with
// an empty one. It passes update = false, while a click on the option box passes true.
FieldEvents::FieldEvents(CommandWindow& window) : FieldControlEvents(window), m_window(window) {
    m_window.sectionEditor()->setLayoutFollower([this] { ПрименитьЗависимостиПолей(false); });
}

FieldEvents::~FieldEvents() { m_window.sectionEditor()->setLayoutFollower({}); }

// Returns true for an event handled here and false for one left to its usual course.
bool FieldEvents::другоеСобытие(QWidget* control, QObject*, int n, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        // The phrase fields show their phrases instead of the editing menu.
        auto* menu = static_cast<QContextMenuEvent*>(event);
        // A menu asked for from the keyboard is left to the control; only the mouse opens the
        // phrases.
        if (menu->reason() != QContextMenuEvent::Mouse)
            return false;
        const QString key = описание().ЗаклИмя(ИндексОписания(n));
        const bool memo = qobject_cast<QPlainTextEdit*>(control);
        // Which keys count depends on the control: three keys are phrase fields only as multi-line
        // boxes, and АктСдачиПредоставл only as some other control.
        const bool phraseField = memo ? (key == u"КРНаименование" || key == u"ОУВидИспользования" || key == u"ЗИ")
                                      : key == u"АктСдачиПредоставл";
        if (!phraseField)
            return false;
        if (m_phraseMenu)
            m_phraseMenu(n, menu->globalPos());
        // The event is consumed even when no phrase menu has been set, so the editing menu does
        // not appear on a phrase field.
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick)
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            const int d = ИндексОписания(n);
            // Both conditions are needed: the list must start with the search item, and its
            // description must name a classifier to search. Any other double click falls through
            // to false.
            if (combo->count() > 0 && combo->itemText(0) == кНайти && !описание().ЗаклСправочник(d).isEmpty()) {
                НайтиВСправочнике(combo, n, QString());
                return true;
            }
        }
    return false;
}

// --- Focus -----------------------------------------------------------------------------------

std::optional<QString> FieldEvents::очищенныйПриУходе(QWidget* control, int n) {
    // Works on the plan's value, not on the text in the control.
    const QString value = документ().value(n);
    // The list's "Tag" property is passed on as a number, with -1 standing for a list that has
    // none.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return ТекстСпискаПриУходе(value, combo->property("Tag").isValid() ? combo->property("Tag").toInt() : -1);
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control))
        return ОчищенныйТекст(описание().ЗаклВид(ИндексОписания(n)), value);
    // Check boxes, dates and other controls have no text to clean.
    return std::nullopt;
}

// The base handler runs first, so the value read from the plan afterwards includes whatever that
// handler wrote. Nothing is filled while a plan is loading or when the element has no value.
void FieldEvents::focusLeft(QWidget* control, int n) {
    FieldControlEvents::focusLeft(control, n);
    if (!ИдетЗагрузка && документ().hasValue(n))
        fillSystemCode(n, документ().value(n));
}

void FieldEvents::fillSystemCode(int n, const QString& system) {
    // A plot's coordinate system brings its code from the source data's table of systems.
    PlanDocument& plan = документ();
    // Empty when this field and system lead to no code; otherwise it names both the element to
    // fill and the code for it.
    const auto code = КодВыбраннойСистемы(plan, m_window.editorEngine().descriptions(), n, system);
    // An equal code is not written again, so leaving the field repeatedly does not touch the plan.
    if (!code || plan.value(code->элемент) == code->код)
        return;
    if (plan.hasValue(code->элемент)) {
        plan.setValue(code->элемент, code->код);
    } else {
        // An element without a value has to be created first, and this branch marks the plan as
        // changed itself.
        plan.createValue(code->элемент, code->код);
        plan.УстановитьПланИзменен(true);
    }
}

void FieldEvents::focusEntered(QWidget* control, int n) {
    // Rebuilds the items of lists whose choices depend on the plan's current content. Other
    // controls, and lists whose key СписокПоФокусу rejects, keep what they have.
    auto* combo = qobject_cast<QComboBox*>(control);
    PlanDescriptions& descriptions = m_window.editorEngine().descriptions();
    const QString key = descriptions.ЗаклИмя(ИндексОписания(n));
    if (!combo || !СписокПоФокусу(key))
        return;
    PlanDocument& plan = документ();
    // Taken before the rebuild, because clearing and refilling the list disturbs the text it
    // shows.
    const QString old = plan.value(n);
    QStringList items;
    QList<int> instances;
    if (key == u"УУВходящийВЕЗП") {
        SectionEditor* editor = m_window.sectionEditor();
        const auto enabled = [editor](int element) {
            // An element without a control on the page counts as enabled, so only a control that
            // exists and is disabled makes the answer false.
            const QWidget* w = editor->Элемент(element);
            return !w || w->isEnabled();
        };
        for (const ПунктСписка& item : ПунктыВходящегоВЕЗП(plan, descriptions, m_window.editorEngine().tabs(),
                                                          m_window.editorEngine().selectedTab(), ВерсияXML(), enabled)) {
            items << item.текст;
            instances << item.экземпляр;
        }
    } else {
        const СписокСистемКоординат list = СистемыКоординат(plan, descriptions, ВерсияXML());
        items = list.пункты;
        // Building the coordinate system list can also yield a new text for the first data cell of
        // the systems table. Row 0 and column 0 are fixed, so the table needs at least two of each
        // before cell (1, 1) exists.
        if (list.перваяЯчейка) {
            const int table = descriptions.НомерЗакладки(QStringLiteral("ИДСистемыКоординат"));
            if (TextGrid* grid = plan.grid(table); grid && grid->rows() > 1 && grid->cols() > 1)
                grid->setText(1, 1, *list.перваяЯчейка);
        }
    }
    // The items change; the field's value stays as it was.
    const QSignalBlocker blocker(combo);
    // Each item carries its instance number as item data; coordinate systems have none, so value()
    // supplies 0 for them.
    combo->clear();
    for (int i = 0; i < items.size(); ++i)
        combo->addItem(items[i], instances.value(i, 0));
    // A value missing from the new items gives index -1, which leaves no item selected. The text
    // is set last because changing the index replaces it, and so a typed value outside the list
    // survives.
    combo->setCurrentIndex(static_cast<int>(items.indexOf(old)));
    combo->setEditText(old);
}

// --- Lists and boxes ---------------------------------------------------------------------------

void FieldEvents::connectControl(QWidget* control, int n) {
    FieldControlEvents::connectControl(control, n);
    // A control may be passed here more than once. Lambda connections cannot be made unique by Qt,
    // so without this mark one click would run its handler several times.
    if (control->property(кПодключено).toBool())
        return;
    control->setProperty(кПодключено, true);
    // clicked fires for the user's action but not for setChecked, so showing a plan value does not
    // apply the option.
    if (auto* box = qobject_cast<QCheckBox*>(control))
        connect(box, &QCheckBox::clicked, this, [this, n] { boxClicked(n); });
    // The document's name follows its path as typed (or pasted), as it follows «Обзор...»: the
    // box's own edit has reached the plan when this runs.
    auto* edit = qobject_cast<QLineEdit*>(control);
    // textEdited is likewise silent when the program calls setText.
    if (edit && описание().ЗаклИмя(ИндексОписания(n)) == u"XMLПутьКФайлу")
        connect(edit, &QLineEdit::textEdited, this, [this, n] {
            if (!ИдетЗагрузка)
                ИмяДокументаПоПути(документ(), m_window.editorEngine().descriptions(), n);
        });
}

void FieldEvents::listActivated(QComboBox* combo, int n, int index) {
    // The chosen item's text is passed directly, so the code does not depend on the plan already
    // holding the new choice.
    fillSystemCode(n, combo->itemText(index));
    FieldControlEvents::listActivated(combo, n, index);
}

void FieldEvents::boxClicked(int n) {
    // Clicks are ignored while a plan is being created.
    if (ИдетСозданиеПлана)
        return;
    SectionEditor* editor = m_window.sectionEditor();
    PlanDescriptions& descriptions = m_window.editorEngine().descriptions();
    const int d = ИндексОписания(n);
    switch (РешениеФлажка(descriptions.ЗаклИмя(d), ВерсияXML())) {
    case ДействиеФлажка::Ничего:
        return;
    case ДействиеФлажка::ШиринаГраф: {
        bool byDescription = true;
        // Checked loads the table settings before the widths are applied; unchecked first returns
        // every column to its initial width. ШиринаГраф comes last in both branches because it
        // works after the descriptions have changed.
        if (документ().checked(n)) {
            descriptions.ЗагрузитьНастройкиТаблиц();
            editor->ШиринаГраф(-1, byDescription, true);
        } else {
            for (int c = 0; c < descriptions.columnCount(); ++c)
                descriptions.УстановитьГрафШирина(c, descriptions.ГрафШиринаИсходная(c));
            editor->ШиринаГраф(-1, byDescription, false);
        }
        return;
    }
    case ДействиеФлажка::ОдинПуть:
        ПрименитьЗависимостиПолей(true);
        return;
    case ДействиеФлажка::ТипСмежника: {
        const int type = descriptions.НомерЗакладки(QStringLiteral("УУТипСмежника"));
        if (type < 0)
            return;
        // Integer division finds the start of the box's own instance. If an instance held 100
        // elements, box 205 would give 200, and the type field of that same instance would be
        // switched.
        if (QWidget* w = editor->Элемент(type + (n / ЭлементовВЭкземпляре) * ЭлементовВЭкземпляре))
            w->setEnabled(документ().checked(n));
        return;
    }
    case ДействиеФлажка::Доступность:
        editor->ДоступностьПолей(n);
        return;
    }
}

// --- Dependencies --------------------------------------------------------------------------------

void FieldEvents::ПрименитьЗависимостиПолей(bool update) {
    SectionEditor* editor = m_window.sectionEditor();
    SectionEditorEngine& engine = m_window.editorEngine();
    PlanDescriptions& descriptions = engine.descriptions();
    PlanDocument& plan = документ();
    // The adjacent owner's type follows its box on a tab of the refined plots.
    if (ВерсияXML() >= 4 && engine.текущийКлюч() == u"УточняемыеУчастки") {
        // A layout can show another instance, so the enabled state is worked out again from the
        // plan's box. Unlike a click, this requires the box's description to be a check box kind.
        const int i = engine.текущийЭкземпляр();
        const int type = descriptions.НомерЗакладки(QStringLiteral("УУТипСмежника"));
        const int box = descriptions.НомерЗакладки(QStringLiteral("УУЭтоСмежник"));
        if (type >= 0 && box >= 0 && descriptions.ЗаклВид(box).startsWith(QStringLiteral("Галочка")))
            if (QWidget* w = editor->Элемент(НомерЭлемента(i, type)))
                w->setEnabled(plan.checked(НомерЭлемента(i, box)));
    }
    // Without the single-folder option among the descriptions there is nothing to lock or fill.
    const int option = descriptions.НомерЗакладки(QStringLiteral("МПВсеФайлыОдинПуть"));
    if (option < 0)
        return;
    const int planFolderField = descriptions.НомерЗакладки(QStringLiteral("МППутьПлана"));
    const QString plansFolder = ПапкаПрограммы() + u'/' + ПапкаПланов;
    // The decision is made from plain values, and its result lists the keys to lock, the keys to
    // unlock and, optionally, a new folder and plan name.
    const ПравилоПапок rule = ПравилоОдногоПути(plan.checked(option), update, plan.файл().TextFile,
                                                planFolderField >= 0 ? plan.value(planFolderField) : QString(),
                                                plansFolder);
    // Locks or frees a field together with its button. The description index serves directly as
    // the element number, which addresses the first instance; unknown keys and absent controls are
    // skipped.
    const auto apply = [&](const QStringList& keys, bool lockedNow) {
        for (const QString& key : keys) {
            const int d = descriptions.НомерЗакладки(key);
            if (d < 0)
                continue;
            if (QWidget* value = editor->Элемент(d))
                ЗаблокироватьЗначение(value, lockedNow);
            if (QWidget* button = editor->Элемент(d, 3))
                button->setEnabled(!lockedNow);
        }
    };
    apply(rule.заблокированы, true);
    apply(rule.разблокированы, false);
    if (rule.папкаПлана && planFolderField >= 0)
        plan.setValue(planFolderField, *rule.папкаПлана);
    // The window title is refreshed after the new name is stored.
    if (rule.имяПлана) {
        plan.файл().TextFile = *rule.имяПлана;
        m_window.planEnvironment().ЗаголовокОкна();
    }
}
