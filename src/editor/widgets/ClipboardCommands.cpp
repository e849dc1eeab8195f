#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>

#include "editor/widgets/ClipboardCommands.h"

#include "app/Globals.h"
#include "calc/ListChoice.h"
#include "editor/ClipboardText.h"
#include "editor/CommandRegistry.h"
#include "editor/CopyFromInstance.h"
#include "editor/GridRows.h"
#include "editor/SectionEditorEngine.h"
#include "editor/TablePaste.h"
#include "editor/widgets/FieldControls.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/ListChoiceWindow.h"
#include "editor/widgets/CommandWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Clipboard.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "platform/widgets/SystemClipboard.h"

namespace {

const QString кВставкаНет = QStringLiteral("Вставка не выполнена.");
const QString кВставкаДа = QStringLiteral("Вставка успешно выполнена.");

QString видПоля(PlanDescriptions& d, int n) {
    const int i = ИндексОписания(n);
    return i < d.fieldCount() ? d.ЗаклВид(i) : QString();
}

}  // namespace

QString ClipboardCommands::выделенныйТекст(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->selectedText();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit() ? combo->lineEdit()->selectedText() : QString();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        return memo->textCursor().selectedText().replace(QChar(0x2029), QStringLiteral("\r\n"));
    return {};
}

ClipboardCommands::ClipboardCommands(CommandWindow& window)
    : QObject(window.окно()),
      m_window(window),
      m_systemClipboard(std::make_unique<SystemClipboard>()),
      m_choice(std::make_unique<ОкноВыбораИзСписка>(window.окно())) {}

ClipboardCommands::~ClipboardCommands() = default;

void ClipboardCommands::registerCommands() {
    CommandRegistry& commands = m_window.commands();
    commands.зарегистрировать(QStringLiteral("Copy"), [this] { Копировать(); });
    commands.зарегистрировать(QStringLiteral("Paste"), [this] { Вставить(true); });
    commands.зарегистрировать(QStringLiteral("PasteKey"), [this] { Вставить(true); });
    commands.зарегистрировать(QStringLiteral("keyCopyFrom"), [this] { CopyFrom(); });
}

QWidget* ClipboardCommands::активный() { return активный(QApplication::focusWidget()); }

QWidget* ClipboardCommands::активный(QWidget* focus) {
    if (focus && qobject_cast<QComboBox*>(focus->parentWidget()) && focus->objectName().isEmpty())
        focus = focus->parentWidget();
    return focus;
}

bool ClipboardCommands::редакторЯчейки(const QString& name) {
    return СтрокиТаблицы::РедакторЯчейки(name);
}

GridView* ClipboardCommands::сеткаFG() const {
    return m_window.sectionEditor()->gridOf(m_window.editorEngine().FGIndex);
}

// --- Copy ----------------------------------------------------------------------------------

void ClipboardCommands::Копировать() {
    QWidget* control = активный();
    const QString name = control ? control->objectName() : QString();
    std::optional<QString> text;
    if (редакторЯчейки(name)) {
        if (GridView* view = сеткаFG(); view && view->grid())
            text = CopyClipboard(*view->grid(), выделенныйТекст(control), view->selectionStart());
    } else if (name == u"TS1") {
        auto* tabs = qobject_cast<QTabBar*>(control);
        text = tabs->tabText(tabs->currentIndex());
    } else if (name == u"TextFile") {
        text = выделенныйТекст(control);
    } else if (const int n = ЭлементНомер(control); n >= 0) {
        const QString kind = видПоля(m_window.editorEngine().descriptions(), n);
        if (kind == u"Таблица" || kind == u"ТаблицаН") {
            if (auto* view = qobject_cast<GridView*>(control); view && view->grid())
                text = CopyClipboard(*view->grid(), std::nullopt, view->selectionStart());
        } else if (kind == u"Текст" || kind == u"ТекстН" || kind == u"ТекстДата" || kind == u"Комбо") {
            text = выделенныйТекст(control);
        } else if (kind == u"Дата") {
            if (auto* date = qobject_cast<QDateEdit*>(control))
                text = date->date().toString(QStringLiteral("dd.MM.yyyy"));
        }
    }
    ПоложитьВБуфер(text);
}

// --- Paste ---------------------------------------------------------------------------------

bool ClipboardCommands::вставитьУКурсора(QWidget* control, const QString& value, int start, int length) {
    QLineEdit* edit = qobject_cast<QLineEdit*>(control);
    if (auto* combo = qobject_cast<QComboBox*>(control))
        edit = combo->lineEdit();
    ТекстСКурсором state;
    if (edit) {
        state = {edit->text(), edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition(),
                 static_cast<int>(edit->selectedText().size())};
        if (start >= 0)
            state = {edit->text(), start, length};
        const ТекстСКурсором before = state;
        ВставитьУКурсора(state, value);
        // Through the box's own insertion, so the field's edit reaches the plan.
        edit->setSelection(before.начало, before.длина);
        if (before.длина == 0)
            edit->setCursorPosition(before.начало);
        edit->insert(value);
        control->setFocus();
        return true;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        QTextCursor cursor = memo->textCursor();
        state = {memo->toPlainText(), cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
        ВставитьУКурсора(state, value);
        cursor.insertText(value);
        memo->setTextCursor(cursor);
        control->setFocus();
        return true;
    }
    return false;
}

void ClipboardCommands::вставитьВТаблицу(GridView* view, const QString& value, bool insert, QWidget* editor) {
    ВставкаВТаблицу::Параметры п;
    if (view) {
        п.ключТаблицы = m_window.editorEngine().descriptions().ЗаклИмя(ИндексОписания(view->elementNumber()));
        п.версияXML = m_window.editorEngine().descriptions().ВерсияXML();
    }
    п.перенумеровать = [this] { m_window.editorEngine().ПеренумероватьТаблицы(); };
    if (view) {
        п.нормализовать = [this, n = view->elementNumber()] {
            SectionEditorEngine& engine = m_window.editorEngine();
            НормализоватьЧислаТаблицы(engine.plan(), engine.descriptions(), n);
        };
        п.допустимо = [this, n = view->elementNumber()](int col, const QString& text) {
            return ТекстГрафыДопустим(m_window.editorEngine().descriptions(), n, col, text);
        };
    }
    вставитьВТаблицу(view, value, insert, editor, std::move(п));
}

void ClipboardCommands::вставитьВТаблицу(GridView* view, const QString& value, bool insert, QWidget* editor,
                                         ВставкаВТаблицу::Параметры п) {
    TextGrid* grid = view ? view->grid() : nullptr;
    if (!grid) {
        statusSink().showStatus(кВставкаНет);
        return;
    }
    const bool several = grid->row != grid->rowSel || grid->col != grid->colSel;
    const bool block = value.contains(QLatin1Char('\t')) || ВставкаВТаблицу::ЕстьКонецСтроки(value);
    // A block, or a value for several cells, is written into the grid; the cell editor
    // commits what it holds and closes first, so it cannot write over the paste.
    if (editor && (block || several)) {
        view->closeFloatingEditor();
        editor = nullptr;
    }
    п.вставлять = insert;
    п.цель = !editor ? ВставкаВТаблицу::Цель::Таблица
                     : (editor->objectName() == u"ICm1" ? ВставкаВТаблицу::Цель::ICm1
                                                       : ВставкаВТаблицу::Цель::РедакторЯчейки);
    ИдетЗагрузка = true;
    const ВставкаВТаблицу::Итог итог = ВставкаВТаблицу::PasteClipboard(*grid, value, п);
    ИдетЗагрузка = false;
    if (итог == ВставкаВТаблицу::Итог::ВставитьУКурсора && editor) {
        вставитьУКурсора(editor, value);
    } else if (!editor) {
        // A question of the paste took the window's activation with it: the grid gets the
        // focus back in an active window, so that the next key (Ctrl+C) reaches it.
        if (!view->window()->isActiveWindow())
            view->window()->activateWindow();
        view->setFocus();
    }
}

void ClipboardCommands::Вставить(bool insert) {
    const std::optional<QString> taken = ТекстБуфераДляВставки();
    if (!taken)
        return;
    const QString& value = *taken;
    QWidget* control = активный();
    const QString name = control ? control->objectName() : QString();
    // A word processor's table: its cells from the HTML beside the text.
    if (редакторЯчейки(name)) {
        вставитьВТаблицу(сеткаFG(), ТекстБуфераДляТаблицы(value), insert, control);
        return;
    }
    if (name == u"TextFile") {
        вставитьУКурсора(control, ВОднуСтроку(value));
        return;
    }
    const int n = ЭлементНомер(control);
    if (n < 0) {
        statusSink().showStatus(кВставкаНет);
        return;
    }
    const QString kind = видПоля(m_window.editorEngine().descriptions(), n);
    if (kind == u"Таблица" || kind == u"ТаблицаН") {
        m_window.sectionEditor()->hideFloatingEditors();
        вставитьВТаблицу(qobject_cast<GridView*>(control), ТекстБуфераДляТаблицы(value), insert,
                         nullptr);
    } else {
        вставитьВПоле(control, kind, value);
    }
}

void ClipboardCommands::вставитьВПоле(QWidget* control, const QString& kind, const QString& value) {
    if (kind == u"Текст" || kind == u"ТекстН" || kind == u"ТекстДата" || kind == u"Комбо") {
        // A single-line box gets the lines joined by blanks; the clipboard stays as it is.
        const bool oneLine = !qobject_cast<QPlainTextEdit*>(control);
        if (!вставитьУКурсора(control, oneLine ? ВОднуСтроку(value) : ВМногострочноеПоле(value)))
            statusSink().showStatus(кВставкаНет);
    } else if (auto* date = qobject_cast<QDateEdit*>(control)) {
        const QDate d = QDate::fromString(value.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid()) {
            statusSink().showStatus(кВставкаНет);
            return;
        }
        date->setDate(d);
        statusSink().showStatus(кВставкаДа);
    } else {
        statusSink().showStatus(кВставкаНет);
    }
}

// --- Symbols -------------------------------------------------------------------------------

void ClipboardCommands::ВставитьСИМВ(const QString& text, QWidget* target) {
    QWidget* control = активный(target ? target : QApplication::focusWidget());
    const QString name = control ? control->objectName().toUpper() : QString();
    if (name.size() < 3)
        return;
    if (auto* date = qobject_cast<QDateEdit*>(control); date && name.startsWith(u"DT")) {
        const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (d.isValid())
            date->setDate(d);
        statusSink().showStatus(d.isValid() ? кВставкаДа : кВставкаНет);
        return;
    }
    auto* combo = qobject_cast<QComboBox*>(control);
    auto вКурсор = [&] {
        const bool remembered = combo && КомбоНачалоВыделения >= 0;
        if (!вставитьУКурсора(control, text, remembered ? КомбоНачалоВыделения : -1,
                              remembered ? КомбоДлинаВыделения : 0))
            statusSink().showStatus(кВставкаНет);
        КомбоНачалоВыделения = -1;
        КомбоДлинаВыделения = 0;
    };
    // A field that has the focus takes the tag at its caret.
    if (ЭлементНомер(control) >= 0 && !qobject_cast<GridView*>(control)) {
        вКурсор();
        return;
    }
    GridView* view = name.startsWith(u"FG") ? qobject_cast<GridView*>(control)
                                            : (редакторЯчейки(control->objectName()) ? сеткаFG() : nullptr);
    TextGrid* grid = view ? view->grid() : nullptr;
    if (!grid) {
        вКурсор();
        return;
    }
    int r1 = grid->row, r2 = grid->rowSel, c1 = grid->col, c2 = grid->colSel;
    if (r2 < r1)
        std::swap(r1, r2);
    if (c2 < c1)
        std::swap(c1, c2);
    const bool several = r1 != r2 || c1 != c2;
    if (several) {
        view->closeFloatingEditor();
        if (prompter().message(QStringLiteral("Вставить символ в выделенные ячейки?"), MessageButtons::YesNo,
                               MessageIcon::Question) != Answer::Yes) {
            statusSink().showStatus(кВставкаНет);
            return;
        }
        ИдетЗагрузка = true;
        grid->setRedraw(false);
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) {
                grid->setText(r, c, text);
                grid->setPicture(r, c, -1);
            }
        grid->row = r1;
        grid->col = c1;
        grid->rowSel = r2;
        grid->colSel = c2;
        grid->setRedraw(true);
        ИдетЗагрузка = false;
        statusSink().showStatus(кВставкаДа);
        return;
    }
    if (редакторЯчейки(control->objectName())) {
        вКурсор();
        return;
    }
    // The grid itself (no caret): the tag becomes the current cell's text.
    grid->setText(r1, c1, text);
    grid->setPicture(r1, c1, -1);
    statusSink().showStatus(кВставкаДа);
}

// --- Copy from another tab -----------------------------------------------------------------

void ClipboardCommands::CopyFrom() {
    SectionEditorEngine& engine = m_window.editorEngine();
    QWidget* control = активный();
    const QString name = control ? control->objectName() : QString();
    КопированиеИзВкладки::Область область;
    if (!control || редакторЯчейки(name))
        область.элемент = engine.FGIndex;
    else if (name == u"TS1")
        область.всеПоля = true;
    else
        область.элемент = ЭлементНомер(control);
    КопированиеИзВкладки::Среда среда{engine.plan(), engine.descriptions(), engine.tabs(), engine.selectedTab(), {}, {}, {}};
    среда.выбрать = [](const QString& caption, const QList<QPair<QString, int>>& entries) -> std::optional<int> {
        ЗапросВыбора request;
        request.заголовок = caption;
        request.надписьСписка = QStringLiteral("Выберите раздел из списка:");
        for (const auto& [text, number] : entries)
            request.пункты.append({text, number});
        const std::optional<ЗапросВыбора::Пункт> chosen = выборИзСписка().выбрать(request);
        return chosen ? std::optional<int>(chosen->данные) : std::nullopt;
    };
    среда.убратьКомбо = [this] { m_window.sectionEditor()->hideFloatingEditors(); };
    среда.заголовокОкна = [this] { m_window.ЗаголовокОкна(); };
    КопированиеИзВкладки::CopyFrom(среда, область);
}
