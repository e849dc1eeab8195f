/*
 * Answers the copy's questions about fields and columns from the window's description set, which
 * it asks for anew on every call, so a changed set takes effect at once. The two counts fall back
 * to 0 without a set. The per-item getters don't test for it, so an index has to be checked
 * against its count first.
 */
#include "records/DescriptionsDocumentWindow.h"

#include "plan/PlanDescriptions.h"

int DescriptionsDocumentWindow::числоПолей() const { return описанияОкна() ? описанияОкна()->fieldCount() : 0; }
QString DescriptionsDocumentWindow::разделПоля(int i) const { return описанияОкна()->ЗаклРаздел(i); }
QString DescriptionsDocumentWindow::ключПоля(int i) const { return описанияОкна()->ЗаклИмя(i); }
QString DescriptionsDocumentWindow::подписьПоля(int i) const { return описанияОкна()->ЗаклНадпись(i); }
QString DescriptionsDocumentWindow::видПоля(int i) const { return описанияОкна()->ЗаклВид(i); }
QString DescriptionsDocumentWindow::сПодобъектами(int i) const { return описанияОкна()->ЗаклСПодобъектами(i); }
QString DescriptionsDocumentWindow::ссылкаПоля(int i) const { return описанияОкна()->ЗаклСправочник(i); }

int DescriptionsDocumentWindow::числоГраф() const { return описанияОкна() ? описанияОкна()->columnCount() : 0; }
QString DescriptionsDocumentWindow::таблицаГрафы(int c) const { return описанияОкна()->ГрафТаблица(c); }
QString DescriptionsDocumentWindow::ключГрафы(int c) const { return описанияОкна()->ГрафИмя(c); }
QString DescriptionsDocumentWindow::редакторГрафы(int c) const { return описанияОкна()->ГрафРедактор(c); }
QString DescriptionsDocumentWindow::ссылкаГрафы(int c) const { return описанияОкна()->ГрафСправочник(c); }

// Without a set there is no first column, and the copier then passes over the table's columns.
std::optional<int> DescriptionsDocumentWindow::НомерНачальныйТаблицы(const QString& таблица) {
    if (!описанияОкна())
        return std::nullopt;
    return описанияОкна()->НомерНачальныйТаблицы(таблица, true);
}

// 0 stands for no column: the copier uses an XML column only when its number is above 0.
int DescriptionsDocumentWindow::НомерГрафы(const QString& таблица, const QString& графа) {
    return описанияОкна() ? описанияОкна()->НомерГрафы(таблица, графа) : 0;
}
