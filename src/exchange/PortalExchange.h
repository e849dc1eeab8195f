#pragma once

#include <QString>

#include <pugixml.hpp>

#include "exchange/PortalCommands.h"
#include "exchange/ReceivedDocuments.h"

// The portal client's work on the exchange log: sending a package or a request, refreshing
// the states and received documents, removing an item from the lists. Each reports through
// the prompter and the selection's status line and saves the log when it changed it; each
// returns true when the log changed (the window then lists its trees again).
namespace ОбменСПорталом {

// keySend: the sending settings and the selected package are checked: its bytes as read to be
// sent, entry by entry and against their own document (ОтметкаПакетаЖурнала, the check the list
// and the panel ask). An archive the check refuses is not sent, and the refusal names each entry
// and what is wrong; a package with a mark, or whose archive does not match its own document, goes
// only after the user's «Да», «Нет» the default. The package sent, and
// recorded first in the plan's "send" (new = "1"), its "file" dropped; with "МПОбновление"
// ticked a refresh of everything follows.
bool Отправить(const ВыборОбмена& выбор, СостояниеПолучения& получение);

enum class Обновление {
    Все,            // keyRefresh, keyRefreshAll: every package and request with a number
    Заявка,         // keyRefreshZ: the selected package
    ВсеСведения     // keyRefreshAll2: every one, received documents fetched again
};
bool Обновить(Обновление вид, const ВыборОбмена& выбор, СостояниеПолучения& получение);

// keyDelete: the selected package (or request, or formed package) or, with no element
// selected, the plan's record, after a question; nothing on the server is touched.
bool Удалить(const ВыборОбмена& выбор);

// A new information request confirmed in its editor: recorded as an element of its kind
// ("requestGRP") with its XML, date and new = "1" in the plan's "request" container (the
// log's own when no plan is selected), then sent.
bool ЗаписатьИОтправитьЗапрос(const QString& вид, const QString& xml, const ВыборОбмена& выбор);

// Whether the commands can run: the log is available and the portal's address set.
bool Доступны();
// Why the portal's address keeps them from running (none set, or one that is not https); ""
// when it does not.
QString ПочемуНедоступны();

// The plan's record in the log (its path equal, letter case too); a null node when none.
pugi::xml_node ЗаписьПлана(const QString& путьПлана);
// The record of the selection: the window's record by its index (when its path is still the
// selected one), else the record of the path; a null node when none.
pugi::xml_node ЗаписьВыбора(const ВыборОбмена& выбор);
// The element the selection points at (container, then element); a null node when none.
pugi::xml_node ВыбранныйЭлемент(const ВыборОбмена& выбор);

// The texts of the send's refusals.
inline const QString НетZipАрхива = QStringLiteral(
    "Отправка невозможна, т.к. ZIP-архив не сформирован и/или путь к нему не введен в поле \"Имя файла ZIP-архива\" "
    "раздела \"XML\".");

}  // namespace ОбменСПорталом
