#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "editor/widgets/ClipboardCore.h"

#include "app/Globals.h"
#include "app/LoadingScope.h"
#include "editor/ClipboardText.h"
#include "editor/GridRows.h"
#include "editor/PageLayout.h"
#include "editor/SectionEditorEngine.h"
#include "editor/TablePaste.h"
#include "editor/widgets/ClipboardReading.h"
#include "editor/widgets/EditorWindow.h"
#include "editor/widgets/FieldControls.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditor.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDescriptions.h"
#include "plan/TextGrid.h"
#include "platform/Clipboard.h"
#include "platform/StatusSink.h"

namespace {

const QString кНеВставлено = QStringLiteral("Вставка не выполнена.");
const QString кВставлено = QStringLiteral("Вставка успешно выполнена.");
// The size of an HTML (in characters) read on the window's thread: a larger one (a table of some
// hundred rows from a word processor) is read off it.
constexpr qsizetype кHtmlНаМесте = 64 * 1024;

QString видПоля(const EditorWindow& window, int n) {
    const PlanDescriptions* descriptions = window.описаниеПолей();
    const int d = ИндексОписания(n);
    return descriptions && n >= 0 && d < descriptions->fieldCount() ? descriptions->ЗаклВид(d) : QString();
}

bool текстовоеПоле(const QString& kind) {
    return kind == u"Текст" || kind == u"ТекстН" || kind == u"ТекстДата" || kind == u"Комбо" || kind == u"Выбор";
}

// The grid entered last in the window (FGIndex), the grid of a floating cell editor.
int таблицаРедактора(const EditorWindow& window) {
    const SectionEditorEngine* engine = window.движокПолей();
    return engine ? engine->FGIndex : -1;
}

GridView* сеткаПоля(const EditorWindow& window, int n) {
    SectionEditor* editor = window.редакторПолей();
    return editor && n >= 0 ? editor->gridOf(n) : nullptr;
}

}  // namespace

QWidget* ClipboardCore::активный() { return активный(QApplication::focusWidget()); }

QWidget* ClipboardCore::активный(QWidget* focus) {
    if (focus && qobject_cast<QComboBox*>(focus->parentWidget()) && focus->objectName().isEmpty())
        focus = focus->parentWidget();
    return focus;
}

bool ClipboardCore::редакторЯчейки(const QString& name) { return СтрокиТаблицы::РедакторЯчейки(name); }

QString ClipboardCore::выделенныйТекст(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->selectedText();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit() ? combo->lineEdit()->selectedText() : QString();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        return memo->textCursor().selectedText().replace(QChar(0x2029), QStringLiteral("\r\n"));
    return {};
}

// --- Copy ----------------------------------------------------------------------------------

void ClipboardCore::Копировать(EditorWindow& window, QWidget* control) {
    const QString name = control ? control->objectName() : QString();
    std::optional<QString> text;
    if (редакторЯчейки(name)) {
        if (GridView* view = сеткаПоля(window, таблицаРедактора(window)); view && view->grid())
            text = CopyClipboard(*view->grid(), выделенныйТекст(control), view->selectionStart());
    } else if (auto* tabs = qobject_cast<QTabBar*>(control); tabs && name == u"TS1") {
        text = tabs->tabText(tabs->currentIndex());
    } else if (name == u"TextFile") {
        text = выделенныйТекст(control);
    } else if (const int n = ЭлементНомер(control); n >= 0) {
        const QString kind = видПоля(window, n);
        if (ВидТаблица(kind)) {
            // The grid itself has the focus: one cell gives its whole text.
            if (auto* view = qobject_cast<GridView*>(control); view && view->grid())
                text = CopyClipboard(*view->grid(), std::nullopt, view->selectionStart());
        } else if (текстовоеПоле(kind)) {
            text = выделенныйТекст(control);
        } else if (auto* date = qobject_cast<QDateEdit*>(control)) {
            text = date->date().toString(QStringLiteral("dd.MM.yyyy"));
        }
        // A password never goes to the clipboard; check boxes and captions have no text.
    }
    ПоложитьВБуфер(text);
}

// --- Paste ---------------------------------------------------------------------------------

namespace {

// A pause of a long table paste (ВставкаВТаблицу::Параметры::пауза): the window's events run, the
// user's input waiting, and a window's close asked meanwhile (its title bar's button) is refused, as
// a wait in the status bar refuses it (StatusBarWait): the window and the grid being written stay
// for the paste's end.
class ПаузаВставки final : public QObject {
public:
    void operator()() {
        qApp->installEventFilter(this);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || !watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        event->ignore();
        return true;
    }
};

// What a paste into a box did, as the box took it: a box that refuses the text (read-only, its
// input rule, its length) keeps it unchanged or takes part of it, and the status says so instead
// of a success.
void сказатьИтогВставки(const QString& было, const QString& ожидалось, const QString& стало) {
    if (стало == ожидалось)
        return;
    statusSink().showStatus(стало == было
                                ? QStringLiteral("Вставка не выполнена: поле не принимает вставляемый текст.")
                                : QStringLiteral("Вставка выполнена не полностью: поле приняло не весь текст."));
}

}  // namespace

bool ClipboardCore::вставитьУКурсора(QWidget* control, const QString& value, int start, int length) {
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
        // A box that takes no typing (filled through its window) takes no paste either.
        if (!edit->isReadOnly())
            edit->insert(value);
        control->setFocus();
        сказатьИтогВставки(before.текст, state.текст, edit->text());
        return true;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        QTextCursor cursor = memo->textCursor();
        state = {memo->toPlainText(), cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
        const QString before = state.текст;
        ВставитьУКурсора(state, value);
        if (!memo->isReadOnly()) {
            cursor.insertText(value);
            memo->setTextCursor(cursor);
        }
        control->setFocus();
        сказатьИтогВставки(before, state.текст, memo->toPlainText());
        return true;
    }
    return false;
}

void ClipboardCore::вставитьВТаблицу(EditorWindow& window, int n, const Вставляемое& что, bool insert,
                                     QWidget* editor) {
    const QString& value = что.блок.текст;
    GridView* view = сеткаПоля(window, n);
    TextGrid* grid = view ? view->grid() : nullptr;
    SectionEditorEngine* engine = window.движокПолей();
    if (!grid || !engine) {
        statusSink().showStatus(кНеВставлено);
        return;
    }
    ВставкаВТаблицу::Параметры п;
    if (const PlanDescriptions* descriptions = window.описаниеПолей()) {
        п.ключТаблицы = descriptions->ЗаклИмя(ИндексОписания(n));
        п.версияXML = descriptions->ВерсияXML();
    }
    п.статусБлока = window.статусВставкиБлока();
    п.примечание = что.блок.примечание;
    п.объединения = что.блок.объединения;
    п.ячейки = что.блок.ячейки;
    // A long block is written a slice at a time, the window painting and its timers going on
    // between the slices; the user's input waits for the paste's end.
    ПаузаВставки пауза;
    п.пауза = [&пауза] { пауза(); };
    if (что.размер && что.взято) {
        п.размер = что.размер;
        QWidget* окно = window.окно();
        п.дочитать = [окно, взято = что.взято] { return дочитатьБуфер(окно, *взято); };
    }
    п.перенумеровать = [engine] { engine->ПеренумероватьТаблицы(); };
    п.нормализовать = [engine, n] { НормализоватьЧислаТаблицы(engine->plan(), engine->descriptions(), n); };
    п.допустимо = [engine, n](int col, const QString& text) {
        return ТекстГрафыДопустим(engine->descriptions(), n, col, text);
    };
    const bool several = grid->row != grid->rowSel || grid->col != grid->colSel;
    const bool block =
        п.дочитать || value.contains(QLatin1Char('\t')) || ВставкаВТаблицу::ЕстьКонецСтроки(value);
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
    const ВставкаВТаблицу::Итог итог = [&] {
        const ИдетЗагрузкаНаВремя loading;
        return ВставкаВТаблицу::PasteClipboard(*grid, value, п);
    }();
    // The pasted block shown selected as the grid holds it: a copy right after takes it.
    if (итог == ВставкаВТаблицу::Итог::Готово && !editor)
        view->showGridSelection();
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

std::optional<ClipboardCore::Вставляемое> ClipboardCore::прочитатьБуфер(QWidget* окно, bool вТаблицу) {
    // Taken and read off the window's thread, except what is in hand and small: the text and the
    // HTML another program put on the clipboard may take seconds to come over.
    const ClipboardTaking taking = clipboard().taking(вТаблицу);
    std::atomic<bool> стоп{false};
    std::optional<Вставляемое> итог;
    QString отказ;
    const auto читать = [&] {
        ClipboardContents taken = taking.take(стоп);
        if (!taken.failure.isEmpty()) {
            отказ = taken.failure + QStringLiteral(" Вставка не выполнена.");
            return;
        }
        if (стоп)
            return;
        auto взято = std::make_shared<СодержимоеБуфера>(СодержимоеБуфера{ТекстДляВставки(taken.text), std::move(taken.html)});
        // The questions of a paste of rows into a table need the size of the block alone: a large
        // table of HTML (a word processor's of thousands of rows) is read once they are answered.
        // A table of one row is read first: its paste may ask of the rows naming contours.
        if (вТаблицу && взято->html.size() > кHtmlНаМесте)
            if (const auto размер = РазмерТаблицыHtml(взято->html); размер && размер->строк > 1) {
                итог = Вставляемое{{}, размер, std::move(взято)};
                return;
            }
        if (std::optional<ТаблицаБуфера> блок = ПрочитатьБуфер(*взято, вТаблицу, отказ, &стоп)) {
            if (вТаблицу)
                блок->ячейки = ВставкаВТаблицу::ЯчейкиБуфера(блок->текст);
            итог = Вставляемое{std::move(*блок), std::nullopt, nullptr};
        }
    };
    if (taking.inHand && taking.htmlSize <= кHtmlНаМесте) {
        читать();
    } else if (!ПрочитатьБуферВФоне(окно, читать, стоп)) {
        statusSink().showStatus(кНеВставлено);
        return std::nullopt;
    }
    if (!итог)
        statusSink().showStatus(отказ);
    return итог;
}

std::optional<ТаблицаБуфера> ClipboardCore::дочитатьБуфер(QWidget* окно, const СодержимоеБуфера& взято) {
    std::atomic<bool> стоп{false};
    std::optional<ТаблицаБуфера> итог;
    QString отказ;
    const auto читать = [&] {
        итог = ПрочитатьБуфер(взято, true, отказ, &стоп);
        // Its cells read here too, off the window's thread: a table of thousands of rows.
        if (итог)
            итог->ячейки = ВставкаВТаблицу::ЯчейкиБуфера(итог->текст);
    };
    if (!ПрочитатьБуферВФоне(окно, читать, стоп)) {
        statusSink().showStatus(кНеВставлено);
        return std::nullopt;
    }
    if (!итог)
        statusSink().showStatus(отказ);
    return итог;
}

void ClipboardCore::Вставить(EditorWindow& window, QWidget* control, bool insert) {
    const QString name = control ? control->objectName() : QString();
    const int n = редакторЯчейки(name) ? таблицаРедактора(window) : ЭлементНомер(control);
    // A table takes the table the clipboard gives: a word processor's or a browser's from the HTML
    // beside the text (the text itself when the clipboard holds HTML alone).
    const bool table = редакторЯчейки(name) || ВидТаблица(видПоля(window, n));
    const std::optional<Вставляемое> taken = прочитатьБуфер(window.окно(), table);
    if (!taken)
        return;
    const QString& value = taken->блок.текст;
    if (table) {
        if (!редакторЯчейки(name)) {
            if (SectionEditor* editor = window.редакторПолей())
                editor->hideFloatingEditors();
            control = nullptr;
        }
        вставитьВТаблицу(window, n, *taken, insert, control);
        return;
    }
    if (name == u"TextFile") {
        вставитьУКурсора(control, ВОднуСтроку(value));
        return;
    }
    if (n < 0) {
        statusSink().showStatus(кНеВставлено);
        return;
    }
    вставитьВПоле(control, видПоля(window, n), value);
}

void ClipboardCore::вставитьВПоле(QWidget* control, const QString& kind, const QString& value) {
    if (kind == u"Текст" || kind == u"ТекстН" || kind == u"ТекстДата" || kind == u"Комбо") {
        // A single-line box gets the lines joined by blanks; the clipboard stays as it is.
        const bool oneLine = !qobject_cast<QPlainTextEdit*>(control);
        if (!вставитьУКурсора(control, oneLine ? ВОднуСтроку(value) : ВМногострочноеПоле(value)))
            statusSink().showStatus(кНеВставлено);
    } else if (auto* date = qobject_cast<QDateEdit*>(control)) {
        const QDate d = QDate::fromString(value.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid()) {
            statusSink().showStatus(
                QStringLiteral("Вставка не выполнена: в буфере обмена не дата в виде ДД.ММ.ГГГГ."));
            return;
        }
        date->setDate(d);
        statusSink().showStatus(кВставлено);
    } else {
        statusSink().showStatus(ОтказВставкиВПоле(kind));
    }
}

QString ClipboardCore::ОтказВставкиВПоле(const QString& kind) {
    // A field whose value comes from its button (a file or folder, a font, a colour, a fill-in
    // window, a choice) takes no paste, nor does a check box or a password: the status says why.
    if (ВидСКнопкой(kind))
        return QStringLiteral("Вставка не выполнена: значение этого поля задается кнопкой «%1».")
            .arg(НадписьКнопкиВида(kind));
    if (kind == u"ГалочкаДа" || kind == u"ГалочкаНет")
        return QStringLiteral("Вставка не выполнена: флажок не принимает текст.");
    if (kind == u"Пароль")
        return QStringLiteral("Вставка не выполнена: пароль набирается с клавиатуры.");
    return кНеВставлено;
}
