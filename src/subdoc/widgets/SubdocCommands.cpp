#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolBar>
#include <QWidget>

#include "subdoc/widgets/SubdocCommands.h"

#include "platform/KeySettings.h"
#include "app/ShellServices.h"
#include "editor/widgets/FieldControls.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditor.h"
#include "editor/widgets/ShellKeyFilter.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "plan/PlanDocument.h"
#include "plan/GridHelpers.h"
#include "plan/TextGrid.h"
#include "subdoc/EditButtonRoute.h"
#include "subdoc/SubdocCommandTable.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocRequest.h"
#include "subdoc/widgets/SubdocCommandWindow.h"
#include "subdoc/widgets/SubdocNestedEditing.h"

namespace К = КомандыПоддокумента;

namespace {

// The text of a text box of the field families.
QString текстПоля(const QWidget* control) {
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    return {};
}

}  // namespace

SubdocCommands::SubdocCommands(SubdocShellWindow& window) : QObject(window.окно()), m_window(window) {
    m_registry.setNames([](const QString& key) { return К::ИмяКоманды(key); });
    зарегистрироватьСвои();
    qApp->installEventFilter(this);
}

SubdocCommands::~SubdocCommands() {
    if (qApp)
        qApp->removeEventFilter(this);
}

void SubdocCommands::зарегистрироватьСвои() {
    SubdocShellWindow& w = m_window;
    CommandRegistry& r = m_registry;
    r.зарегистрировать(QStringLiteral("New"), [&w] { w.НовыйДокумент(); });
    r.зарегистрировать(QStringLiteral("Open"), [&w] { w.ПереоткрытьДокумент(); });
    r.зарегистрировать(QStringLiteral("Save"), [&w] { w.сохранить(false); });
    r.зарегистрировать(QStringLiteral("SaveClose"), [&w] { w.сохранить(true); });
    r.зарегистрировать(QStringLiteral("RAdd"), [&w] { w.добавитьРаздел(); });
    r.зарегистрировать(QStringLiteral("RDel"), [&w] { w.удалитьРаздел(); });
    r.зарегистрировать(QStringLiteral("Calculate"), [&w] { w.Расчет(); });
    // The manual at the chapter of the document windows, as the window's «Помощь»; the settings
    // have a chapter of their own.
    r.зарегистрировать(QStringLiteral("Help"), [&w] {
        const bool настройки = w.описание() && w.описание()->режимНастроек;
        ОткрытьРуководство(w.версияXML(), настройки ? QStringLiteral("Settings") : QStringLiteral("Fields"));
    });
    r.зарегистрировать(QStringLiteral("keyPod"), [&w] {
        if (w.editor())
            w.editor()->setHintPanelShown(w.кнопка(QStringLiteral("keyPod"))->isChecked());
    });
    r.зарегистрировать(QStringLiteral("keyRed"), [this] { Редактировать(); });
    r.зарегистрировать(QStringLiteral("keyDeclarant"), [this] { показатьМеню(QStringLiteral("keyDeclarant"), QStringLiteral("ОПФ1")); });
    r.зарегистрировать(QStringLiteral("keyDeclarantReq"),
                       [this] { показатьМеню(QStringLiteral("keyDeclarantReq"), QStringLiteral("Точки1")); });
    r.зарегистрировать(QStringLiteral("keyObject"), [this] { показатьМеню(QStringLiteral("keyObject"), QStringLiteral("ЗИ1")); });
    // What a request type should change in the request is not settled: the button does nothing.
    r.зарегистрировать(QStringLiteral("keyTypeRequest"), [] {});
    r.зарегистрировать(К::Закрыть, [&w] { w.окно()->close(); });
    r.зарегистрироватьСИтогом(К::УдалитьСертификат, [this] { return удалитьСертификат(); });
}

bool SubdocCommands::выполнить(const QString& key) {
    if (!m_registry.зарегистрирована(key)) {
        недоступна(m_registry.имя(key));
        return false;
    }
    return m_registry.выполнить(key);
}

// The window's commands as an editor window runs them (the cell editors' own menu): through this
// dispatch, which the window's interface reaches by its команды().
bool SubdocCommandWindow::выполнитьКоманду(const QString& key) { return команды().выполнить(key); }

void SubdocCommands::выполнитьПозже(const QString& key) {
    QMetaObject::invokeMethod(this, [this, key] { выполнить(key); }, Qt::QueuedConnection);
}

void SubdocCommands::недоступна(const QString& name) {
    const QString text = ТекстНедоступнойКоманды(name);
    m_window.сообщить(text);
    statusSink().showStatus(text);
    prompter().message(text, MessageButtons::Ok, MessageIcon::Information);
}

void SubdocCommands::показатьМеню(const QString& button, const QString& menuName) {
    QMenu* menu = m_window.меню(menuName);
    QAction* action = m_window.кнопка(button);
    if (!menu || !action)
        return;
    QToolBar* bar = m_window.toolBar();
    QPoint at = bar->mapToGlobal(QPoint(0, bar->height()));
    if (QWidget* widget = bar->widgetForAction(action))
        at = widget->mapToGlobal(QPoint(0, widget->height()));
    menu->popup(at);
}

// --- keyRed ---------------------------------------------------------------------------------

QWidget* SubdocCommands::активный() const {
    QWidget* focus = m_window.окно()->focusWidget();
    if (focus && focus->objectName().isEmpty() && qobject_cast<QComboBox*>(focus->parentWidget()))
        return focus->parentWidget();
    return focus;
}

void SubdocCommands::Редактировать() {
    ОписаниеПоддокумента* описание = m_window.описание();
    if (!описание)
        return;
    QWidget* active = активный();
    const bool ячейка = SubdocNestedEditing::вРедактореЯчейки(active);
    const int n = ячейка ? -1 : m_window.НомерПоляЭлемента(active);
    const МаршрутРедактирования маршрут = МаршрутКнопкиРедактировать(*описание, ячейка, n);
    if (маршрут.вид == МаршрутРедактирования::Вид::Обзор) {
        if (QWidget* button = m_window.Элемент(маршрут.элемент, 3); button && маршрут.элемент != n)
            button->setFocus();
        ОбзорЗначения(маршрут.элемент);
        return;
    }
    if (ячейка) {
        Редактирование(false);
        m_window.УбратьКомбо();
        return;
    }
    // A field: what its own button does (a nested kind opens its editor, a browse kind its
    // choice; a plain field has nothing to open).
    ОбзорЗначения(n);
}

void SubdocCommands::Редактирование(bool itsCopy) {
    if (m_editing)
        m_editing(itsCopy);
    else
        недоступна(QStringLiteral("Редактировать"));
}

void SubdocCommands::ОбзорЗначения(int n) {
    if (m_browse)
        m_browse(n);
    else
        недоступна(QStringLiteral("Обзор"));
}

// --- Certificate ----------------------------------------------------------------------------

bool SubdocCommands::удалитьСертификат() {
    ОписаниеПоддокумента* описание = m_window.описание();
    QWidget* focus = QApplication::focusWidget();
    if (!описание || !focus)
        return false;
    const QString name = focus->objectName();
    const int n = ЭлементНомер(focus);
    if (name.size() <= 4 || !name.startsWith(QStringLiteral("Text")) || n < 0)
        return false;
    if (описание->ЗаклИмя(n % 1000) != u"МПСертификат" || текстПоля(focus).isEmpty())
        return false;
    if (prompter().message(QStringLiteral("Удалить сертификат?"), MessageButtons::YesNo, MessageIcon::Question) ==
        Answer::Yes) {
        m_window.документ().setValue(n, QString());
        // The chosen certificate and key go with it.
        НастройкиКлюча::записать({});
    }
    // The key goes on to the field either way.
    return false;
}

// --- Form_KeyDown ------------------------------------------------------------------------------

bool SubdocCommands::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::MouseButtonDblClick)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != m_window.окно() || !m_window.loaded())
        return false;
    // A window over this one (a question, a nested editor) has the keys.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != m_window.окно())
        return false;
    if (type == QEvent::MouseButtonDblClick) {
        // txtEdit_DblClick: a cell edited through a nested editor opens it.
        const bool editor = target->objectName() == u"txtEdit" ||
                            (target->parentWidget() && target->parentWidget()->objectName() == u"txtEdit");
        const TextGrid* grid = editor ? m_window.Cells(m_window.FGIndexM()) : nullptr;
        if (grid && grid->row >= 1 && grid->col >= 1 &&
            grid->backColor(grid->row, grid->col) == ЦветЯчейкиПоддокумента)
            выполнитьПозже(QStringLiteral("keyRed"));
        return false;
    }
    return клавиша(target, static_cast<QKeyEvent*>(event), type == QEvent::ShortcutOverride);
}

bool SubdocCommands::клавиша(QWidget* target, QKeyEvent* key, bool override) {
    // A key the control leaves travels up to its parents: it is looked at once, at the control.
    QWidget* focus = QApplication::focusWidget();
    if (focus && target != focus && target->isAncestorOf(focus))
        return false;
    const bool вТаблице = ShellKeyFilter::вТаблице(focus ? focus : target);
    const std::optional<К::Клавиша> row = К::НайтиКлавишу(key->key(), key->modifiers(), вТаблице, m_window.request().rejim);
    if (!row)
        return false;
    // The keys of a row or clipboard command not plugged in yet stay with the control: the
    // grid inserts and deletes its rows, a text box copies and pastes itself.
    static const QStringList кСвоиКлавиши{К::УдалитьСтрокиКлавишей, QStringLiteral("RowAdd"), QStringLiteral("Copy"),
                                          QStringLiteral("Paste"), К::ВставитьКлавишей};
    if (кСвоиКлавиши.contains(row->операция) && !m_registry.зарегистрирована(row->операция))
        return false;
    // Escape over an open cell editor cancels the edit and no more: the cell holds again what it
    // held, and the window stays; the next Escape closes it.
    if (row->операция == К::Закрыть && вТаблице)
        for (QWidget* w = focus; w && !w->isWindow(); w = w->parentWidget())
            if (auto* view = qobject_cast<GridView*>(w)) {
                if (!view->floatingEditorOpen())
                    break;
                if (!override)
                    view->cancelFloatingEditor();
                key->accept();
                return true;
            }
    // A control gone while the command's window was open (a cell editor) takes no key.
    const QPointer<QWidget> alive(target);
    if (row->поглощение == К::Поглощение::Никогда) {
        if (!override)
            выполнить(row->операция);
        return !alive;
    }
    // The focused control would take a shortcut key for itself (Ctrl+C in a text box): the
    // window's table comes first, so the key arrives as a key press here.
    if (override) {
        key->accept();
        return true;
    }
    const bool acted = выполнить(row->операция);
    if (row->поглощение == К::Поглощение::ПоИтогу && !acted && alive)
        return false;
    key->accept();
    return true;
}
