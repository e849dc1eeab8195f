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

const char* const кПодключено = "fieldEventsConnected";
const QString кНайти = QStringLiteral("Найти...");

}  // namespace

FieldEvents::FieldEvents(CommandWindow& window) : FieldControlEvents(*window.окно()), m_window(window) {
    m_window.sectionEditor()->setLayoutFollower([this] { ПрименитьЗависимостиПолей(false); });
}

FieldEvents::~FieldEvents() { m_window.sectionEditor()->setLayoutFollower({}); }

QWidget* FieldEvents::элемент(int n) const { return m_window.sectionEditor()->Элемент(n); }

PlanDescriptions& FieldEvents::описание() const { return m_window.editorEngine().descriptions(); }

PlanDocument& FieldEvents::документ() const { return m_window.editorEngine().plan(); }

void FieldEvents::нажатьРедактировать() { m_window.нажатьКнопку(QStringLiteral("keyRed")); }

bool FieldEvents::другоеСобытие(QWidget* control, QObject*, int n, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        // The phrase fields show their phrases instead of the editing menu.
        auto* menu = static_cast<QContextMenuEvent*>(event);
        if (menu->reason() != QContextMenuEvent::Mouse)
            return false;
        const QString key = описание().ЗаклИмя(ИндексОписания(n));
        const bool memo = qobject_cast<QPlainTextEdit*>(control);
        const bool phraseField = memo ? (key == u"КРНаименование" || key == u"ОУВидИспользования" || key == u"ЗИ")
                                      : key == u"АктСдачиПредоставл";
        if (!phraseField)
            return false;
        if (m_phraseMenu)
            m_phraseMenu(n, menu->globalPos());
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick)
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            const int d = ИндексОписания(n);
            if (combo->count() > 0 && combo->itemText(0) == кНайти && !описание().ЗаклСправочник(d).isEmpty()) {
                НайтиВСправочнике(combo, n, QString());
                return true;
            }
        }
    return false;
}

// --- Keys ------------------------------------------------------------------------------------

void FieldEvents::СледующееПоле(int n) {
    SectionEditor* editor = m_window.sectionEditor();
    SectionEditorEngine& engine = m_window.editorEngine();
    const auto focusOn = [&](int m) {
        // An element that cannot take the focus leaves it where it is.
        if (QWidget* target = editor->Элемент(m); target && target->isVisible() && target->isEnabled())
            target->setFocus(Qt::TabFocusReason);
    };
    int target = СледующийЭлемент(engine.descriptions(), n, engine.ПоследнийЭлементСтраницы);
    QScrollBar* scroll = editor->pageScrollBar();
    while (target < 0 && scroll->value() < scroll->maximum()) {
        scroll->setValue(scroll->value() + 1);
        target = СледующийЭлемент(engine.descriptions(), n, engine.ПоследнийЭлементСтраницы);
    }
    if (target >= 0)
        focusOn(target);
}

// --- Focus -----------------------------------------------------------------------------------

void FieldEvents::focusLeft(QWidget* control, int n) {
    if (ИдетЗагрузка)
        return;
    PlanDocument& plan = документ();
    if (!plan.hasValue(n))
        return;
    PlanDescriptions& descriptions = m_window.editorEngine().descriptions();
    const int d = ИндексОписания(n);
    std::optional<QString> cleaned;
    if (auto* combo = qobject_cast<QComboBox*>(control))
        cleaned = ТекстСпискаПриУходе(plan.value(n), combo->property("Tag").isValid() ? combo->property("Tag").toInt() : -1);
    else if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control))
        cleaned = ОчищенныйТекст(descriptions.ЗаклВид(d), plan.value(n));
    if (cleaned)
        plan.setValue(n, *cleaned);
    fillSystemCode(n, plan.value(n));
}

void FieldEvents::fillSystemCode(int n, const QString& system) {
    // A plot's coordinate system brings its code from the source data's table of systems.
    PlanDocument& plan = документ();
    const auto code = КодВыбраннойСистемы(plan, m_window.editorEngine().descriptions(), n, system);
    if (!code || plan.value(code->элемент) == code->код)
        return;
    if (plan.hasValue(code->элемент)) {
        plan.setValue(code->элемент, code->код);
    } else {
        plan.createValue(code->элемент, code->код);
        plan.УстановитьПланИзменен(true);
    }
}

void FieldEvents::focusEntered(QWidget* control, int n) {
    auto* combo = qobject_cast<QComboBox*>(control);
    PlanDescriptions& descriptions = m_window.editorEngine().descriptions();
    const QString key = descriptions.ЗаклИмя(ИндексОписания(n));
    if (!combo || !СписокПоФокусу(key))
        return;
    PlanDocument& plan = документ();
    const QString old = plan.value(n);
    QStringList items;
    QList<int> instances;
    if (key == u"УУВходящийВЕЗП") {
        SectionEditor* editor = m_window.sectionEditor();
        const auto enabled = [editor](int element) {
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
        if (list.перваяЯчейка) {
            const int table = descriptions.НомерЗакладки(QStringLiteral("ИДСистемыКоординат"));
            if (TextGrid* grid = plan.grid(table); grid && grid->rows() > 1 && grid->cols() > 1)
                grid->setText(1, 1, *list.перваяЯчейка);
        }
    }
    // The items change; the field's value stays as it was.
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (int i = 0; i < items.size(); ++i)
        combo->addItem(items[i], instances.value(i, 0));
    combo->setCurrentIndex(static_cast<int>(items.indexOf(old)));
    combo->setEditText(old);
}

// --- Lists and boxes ---------------------------------------------------------------------------

void FieldEvents::connectControl(QWidget* control, int n) {
    if (control->property(кПодключено).toBool())
        return;
    control->setProperty(кПодключено, true);
    if (auto* combo = qobject_cast<QComboBox*>(control))
        connect(combo, &QComboBox::activated, this, [this, combo, n](int index) { listActivated(combo, n, index); });
    else if (auto* box = qobject_cast<QCheckBox*>(control))
        connect(box, &QCheckBox::clicked, this, [this, n] { boxClicked(n); });
}

QString FieldEvents::searchPrefix(int d) const {
    PlanDescriptions& descriptions = m_window.editorEngine().descriptions();
    const int filter = descriptions.НомерЗакладки(QStringLiteral("МПФильтр"));
    return filter >= 0 && документ().checked(filter) ? descriptions.ЗаклРезерв(d) : QString();
}

void FieldEvents::listActivated(QComboBox* combo, int n, int index) {
    const int d = ИндексОписания(n);
    fillSystemCode(n, combo->itemText(index));
    if (combo->itemText(index) == кНайти && !m_window.editorEngine().descriptions().ЗаклСправочник(d).isEmpty())
        НайтиВСправочнике(combo, n, searchPrefix(d));
}

void FieldEvents::НайтиВСправочнике(QComboBox* combo, int n, const QString& prefix) {
    PlanDescriptions& descriptions = m_window.editorEngine().descriptions();
    const int d = ИндексОписания(n);
    // The field's value before the search: "Найти..." is never one.
    const int chosen = искатьВСписке(combo, descriptions.справочники(), descriptions.ЗаклСправочник(d), prefix,
                                     descriptions.ЗаклНадпись(d), документ().value(n), m_window.окно());
    if (chosen >= 0)
        документ().setValue(n, combo->itemText(chosen));
}

std::optional<QString> FieldEvents::НайтиВСправочникеЯчейки(const QStringList& items, const QString& caption,
                                                            const QString& classifier) {
    const int chosen = искатьСреди(items, описание().справочники(), classifier, QString(), caption, m_window.окно());
    return chosen < 0 ? std::nullopt : std::optional<QString>(items.at(chosen));
}

void FieldEvents::boxClicked(int n) {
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
        const int i = engine.текущийЭкземпляр();
        const int type = descriptions.НомерЗакладки(QStringLiteral("УУТипСмежника"));
        const int box = descriptions.НомерЗакладки(QStringLiteral("УУЭтоСмежник"));
        if (type >= 0 && box >= 0 && descriptions.ЗаклВид(box).startsWith(QStringLiteral("Галочка")))
            if (QWidget* w = editor->Элемент(НомерЭлемента(i, type)))
                w->setEnabled(plan.checked(НомерЭлемента(i, box)));
    }
    const int option = descriptions.НомерЗакладки(QStringLiteral("МПВсеФайлыОдинПуть"));
    if (option < 0)
        return;
    const int planFolderField = descriptions.НомерЗакладки(QStringLiteral("МППутьПлана"));
    const QString plansFolder = ПапкаПрограммы() + u'/' + ПапкаПланов;
    const ПравилоПапок rule = ПравилоОдногоПути(plan.checked(option), update, plan.файл().TextFile,
                                                planFolderField >= 0 ? plan.value(planFolderField) : QString(),
                                                plansFolder);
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
    if (rule.имяПлана) {
        plan.файл().TextFile = *rule.имяПлана;
        m_window.planEnvironment().ЗаголовокОкна();
    }
}
