#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTabBar>

#include "subdoc/widgets/SubdocClipboardCommands.h"

#include "editor/ClipboardText.h"
#include "editor/SectionEditorEngine.h"
#include "editor/TablePaste.h"
#include "editor/widgets/ClipboardCommands.h"
#include "editor/widgets/GridView.h"
#include "editor/widgets/SectionEditor.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanBuilder.h"
#include "plan/TextGrid.h"
#include "platform/Clipboard.h"
#include "platform/StatusSink.h"
#include "platform/widgets/SystemClipboard.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocCommandWindow.h"
#include "subdoc/widgets/SubdocStatusScope.h"

namespace {

const QString кВставкаДа = QStringLiteral("Вставка успешно выполнена.");

bool текстовоеПоле(const QString& kind) {
    return kind == u"Текст" || kind == u"ТекстН" || kind == u"ТекстДата" || kind == u"Комбо";
}

}  // namespace

SubdocClipboardCommands::SubdocClipboardCommands(SubdocCommandWindow& window) : QObject(window.окно()), m_window(window) {
    setObjectName(QStringLiteral("SubdocClipboardCommands"));
    // The window system's clipboard, unless the program or a test installed one already.
    if (dynamic_cast<MemoryClipboard*>(&clipboard()))
        m_systemClipboard.emplace(std::make_unique<SystemClipboard>());
}

SubdocClipboardCommands::~SubdocClipboardCommands() = default;

QWidget* SubdocClipboardCommands::активный() const {
    QWidget* focus = ClipboardCommands::активный();
    return focus && m_window.окно()->isAncestorOf(focus) ? focus : nullptr;
}

QString SubdocClipboardCommands::видПоля(int n) const {
    ОписаниеПоддокумента* описание = m_window.описание();
    const int d = ИндексОписания(n);
    return описание && n >= 0 && d < описание->fieldCount() ? описание->ЗаклВид(d) : QString();
}

// --- Copy ----------------------------------------------------------------------------------

// The cell where the selection of field `n`'s grid began, as its view keeps it (for «Нет» in
// the copy question); none without a view.
std::optional<QPoint> SubdocClipboardCommands::началоВыделения(int n) const {
    const GridView* view = m_window.editor() ? m_window.editor()->gridOf(n) : nullptr;
    return view ? std::optional<QPoint>(view->selectionStart()) : std::nullopt;
}

void SubdocClipboardCommands::Копировать() {
    const SubdocStatusScope status(m_window.statusBar());
    QWidget* control = активный();
    const QString name = control ? control->objectName() : QString();
    std::optional<QString> text;
    if (ClipboardCommands::редакторЯчейки(name) && m_window.engine()) {
        if (const TextGrid* grid = m_window.Cells(m_window.engine()->FGIndex))
            text = CopyClipboard(*grid, ClipboardCommands::выделенныйТекст(control),
                                 началоВыделения(m_window.engine()->FGIndex));
    } else if (auto* tabs = qobject_cast<QTabBar*>(control); tabs && name == u"TS1") {
        text = tabs->tabText(tabs->currentIndex());
    } else if (const int n = m_window.НомерПоляЭлемента(control); n >= 0) {
        const QString kind = видПоля(n);
        if (ВидТаблица(kind)) {
            // The grid itself has the focus: one cell gives its whole text.
            if (const TextGrid* grid = m_window.Cells(n))
                text = CopyClipboard(*grid, std::nullopt, началоВыделения(n));
        } else if (текстовоеПоле(kind) || kind == u"Выбор") {
            text = ClipboardCommands::выделенныйТекст(control);
        } else if (auto* date = qobject_cast<QDateEdit*>(control)) {
            text = date->date().toString(QStringLiteral("dd.MM.yyyy"));
        }
        // A password never goes to the clipboard; check boxes and captions have no text.
    }
    ПоложитьВБуфер(text);
}

// --- Paste ---------------------------------------------------------------------------------

void SubdocClipboardCommands::вставитьВТаблицу(QWidget* editor, int n, const QString& value, bool ins) {
    SectionEditorEngine* engine = m_window.engine();
    GridView* view = m_window.editor() ? m_window.editor()->gridOf(n) : nullptr;
    ВставкаВТаблицу::Параметры п;
    if (ОписаниеПоддокумента* описание = m_window.описание()) {
        п.ключТаблицы = описание->ЗаклИмя(ИндексОписания(n));
        п.версияXML = описание->ВерсияXML();
    }
    п.статусБлока = кВставкаДа;
    п.перенумеровать = [engine] { engine->ПеренумероватьТаблицы(); };
    if (engine) {
        п.нормализовать = [engine, n] { НормализоватьЧислаТаблицы(engine->plan(), engine->descriptions(), n); };
        п.допустимо = [engine, n](int col, const QString& text) {
            return ТекстГрафыДопустим(engine->descriptions(), n, col, text);
        };
    }
    ClipboardCommands::вставитьВТаблицу(view, value, ins, editor, std::move(п));
}

void SubdocClipboardCommands::Вставить(bool ins) {
    const SubdocStatusScope status(m_window.statusBar());
    const std::optional<QString> taken = ТекстБуфераДляВставки();
    if (!taken)
        return;
    const QString& value = *taken;
    QWidget* control = активный();
    const QString name = control ? control->objectName() : QString();
    // A word processor's table: its cells from the HTML beside the text.
    if (ClipboardCommands::редакторЯчейки(name) && m_window.engine()) {
        вставитьВТаблицу(control, m_window.engine()->FGIndex, ТекстБуфераДляТаблицы(value), ins);
        return;
    }
    const int n = m_window.НомерПоляЭлемента(control);
    const QString kind = видПоля(n);
    if (ВидТаблица(kind)) {
        m_window.УбратьКомбо();
        вставитьВТаблицу(nullptr, n, ТекстБуфераДляТаблицы(value), ins);
    } else {
        ClipboardCommands::вставитьВПоле(control, kind, value);
    }
}
