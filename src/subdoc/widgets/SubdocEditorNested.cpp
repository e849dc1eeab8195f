/*
 * Connects command keys with the helpers that carry them out: symbols and undo, nested editing and
 * the browse buttons. A nested sub-document opens modally over this window, with the owner that
 * the caller gives.
 */
#include "subdoc/widgets/SubdocEditorWindow.h"

#include "editor/CommandRegistry.h"
#include "subdoc/widgets/SubdocBrowseButtons.h"
#include "subdoc/widgets/SubdocCommands.h"
#include "subdoc/widgets/SubdocNestedEditing.h"
#include "subdoc/widgets/SubdocSymbols.h"

void SubdocEditorWindow::wireNestedEditing() {
    m_commands->registry().зарегистрировать(QStringLiteral("keySim"), [this] { m_symbols->ВставкаСимвола(); });
    m_commands->registry().зарегистрировать(QStringLiteral("Undo"), [this] { m_symbols->ОтменаПравки(); });
    m_commands->setNestedEditing([this](bool itsCopy) {
        // Both are reset so that an edit started by a command does not reuse the target of an
        // earlier one.
        m_nested->ТекущееПоле = -1;
        m_nested->ТекущееПолеТекста = -1;
        m_nested->Редактирование(itsCopy);
    });
    m_commands->setBrowse([this](int n) { m_browse->ОбзорЗначения(n); });
}

bool SubdocEditorWindow::открытьВложенный(const SubdocRequest& request, SubdocOwner& owner) {
    return открытьМодально(request, &owner, this);
}

void SubdocEditorWindow::нажатьРедактировать() { команды().выполнить(QStringLiteral("keyRed")); }
