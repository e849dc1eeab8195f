/*
 * Finds the field or table row the user is on and starts the copy of document details for it. The
 * candidate chosen there comes back through the callback set in the constructor, which runs the
 * window's edit command in copy mode. The two halves share the grid number FGIndex and the grid's
 * current row, so CopyFrom sets both before the copy starts.
 */
#include <QWidget>

#include "mainwindow/widgets/DocumentCopyCommand.h"

#include "editor/CommandRegistry.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/ClipboardCore.h"
#include "mainwindow/widgets/EditCommand.h"
#include "editor/widgets/FieldControls.h"
#include "editor/widgets/CommandWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "records/DocumentDetailsCopier.h"
#include "records/PlanDocumentWindow.h"

DocumentCopyCommand::DocumentCopyCommand(CommandWindow& window)
    : QObject(window.окно()),
      m_window(window),
      m_окно(std::make_unique<PlanDocumentWindow>(window.editorEngine().plan(), window.editorEngine().descriptions())) {
    // The chosen candidate is edited by the edit command in copy mode: a field pair through
    // ТекущееПоле and ТекущаяСтрока, a table row as the current row of the grid FGIndex.
    m_окно->setCopyEditing([this](const ЗаписьХранилища& источник, int поле, int полеТекста) {
        // The edit command takes its target from two members, not from arguments. They are set
        // just before the call and put back to -1 after it, or a later edit would still aim at
        // this pair. When either one is negative, the edit works on the grid FGIndex.
        EditCommand& edit = m_window.editCommand();
        m_window.sectionEditor()->hideFloatingEditors();
        edit.ТекущееПоле = поле;
        edit.ТекущаяСтрока = полеТекста;
        edit.Редактирование(true, false, источник.XMLДокумента, источник.ТекстДокумента,
                            m_окно->ячейкиИсточника(источник));
        edit.ТекущееПоле = -1;
        edit.ТекущаяСтрока = -1;
    });
}

DocumentCopyCommand::~DocumentCopyCommand() = default;

void DocumentCopyCommand::registerCommand() {
    m_window.commands().зарегистрировать(QStringLiteral("keyCopyXML"), [this] { CopyFrom(); });
}

void DocumentCopyCommand::CopyFrom() {
    SectionEditorEngine& engine = m_window.editorEngine();
    const QWidget* control = ClipboardCore::активный();
    const int элемент = !control || ClipboardCore::редакторЯчейки(control->objectName()) ? engine.FGIndex
                                                                                             : ЭлементНомер(control);
    // A negative number means that the focused control stands for no element of the plan, so there
    // is nothing to copy into.
    if (элемент < 0) {
        prompter().message(QStringLiteral("Сначала выберите показатель для копирования."), MessageButtons::Ok,
                           MessageIcon::Warning);
        return;
    }
    int строка = -1;
    if (m_окно->видПоля(ИндексОписания(элемент)) == u"Таблица") {
        TextGrid* grid = engine.plan().grid(элемент);
        // Row 0 is never a target: with 5 rows, 1 to 4 are kept, and 0 or 5 becomes 1. Without a
        // grid the row is 1 as well.
        строка = grid ? grid->row : 1;
        if (grid && (строка < 1 || строка > grid->rows() - 1)) {
            // The row the copy checks is the row its editing writes.
            строка = 1;
            grid->row = 1;
        }
        // The editing of a row works on the grid FGIndex.
        engine.FGIndex = элемент;
    }
    m_окно->setSelectedSection(НомерРаздела(engine.текущийКлюч()));
    КопироватьСведенияДокумента(элемент, строка);
}
