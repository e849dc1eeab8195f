/*
 * Registers the copy command with the window's command registry and works out where a copied
 * document should land. The target is an element number plus, for a table, a grid row; both go to
 * КопироватьСведенияДокумента together with the document window this object owns.
 */
#include <QWidget>

#include "subdoc/widgets/SubdocCopyCommand.h"

#include "editor/CommandRegistry.h"
#include "editor/SectionEditorEngine.h"
#include "editor/widgets/FieldControls.h"
#include "plan/ElementNumber.h"
#include "plan/TextGrid.h"
#include "platform/Prompter.h"
#include "records/DocumentDetailsCopier.h"
#include "subdoc/widgets/SubdocCommands.h"
#include "subdoc/widgets/SubdocDocumentWindow.h"
#include "subdoc/widgets/SubdocCommandWindow.h"
#include "subdoc/widgets/SubdocNestedEditing.h"

SubdocCopyCommand::SubdocCopyCommand(SubdocCommandWindow& window)
    : QObject(window.окно()), m_window(window), m_окно(std::make_unique<SubdocDocumentWindow>(window)) {
    window.команды().registry().зарегистрировать(QStringLiteral("keyCopyXML"), [this] { CopyFrom(); });
}

SubdocCopyCommand::~SubdocCopyCommand() = default;

void SubdocCopyCommand::CopyFrom() {
    SectionEditorEngine* engine = m_window.engine();
    if (!engine || !m_window.описание())
        return;
    const QWidget* control = m_window.команды().активный();
    // Inside a floating cell editor the focused control is the editor itself, so the target is the
    // engine's current grid instead.
    const int элемент = SubdocNestedEditing::вРедактореЯчейки(control) ? engine->FGIndex
                                                                       : m_window.НомерПоляЭлемента(control);
    if (элемент < 0) {
        prompter().message(СначалаВыберитеПоказатель, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    int строка = -1;
    // A plain field keeps row -1. With rows() of 5 the rows 1 to 4 are accepted, while 0 or 5
    // becomes 1; without a grid the row is 1 as well.
    if (m_окно->видПоля(ИндексОписания(элемент)) == u"Таблица") {
        TextGrid* grid = m_window.Cells(элемент);
        строка = grid ? grid->row : 1;
        if (grid && (строка < 1 || строка > grid->rows() - 1)) {
            // The row the copy checks is the row its editing writes.
            строка = 1;
            grid->row = 1;
        }
        // The editing of a row works on the grid FGIndexM.
        engine->FGIndex = элемент;
    }
    КопироватьСведенияДокумента(элемент, строка, m_окно.get());
}
