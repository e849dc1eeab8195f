#pragma once

#include "records/DocumentWindow.h"

class PlanDescriptions;

// A document window whose field and column records are those of a description set: the
// plan's for the main window, the kind's for a sub-document window. The records are read as
// the descriptions hold them; while the window has no description set, it has no fields and
// no columns.
class DescriptionsDocumentWindow : public DocumentWindow {
public:
    int числоПолей() const override;
    QString разделПоля(int i) const override;
    QString ключПоля(int i) const override;
    QString подписьПоля(int i) const override;
    QString видПоля(int i) const override;
    QString сПодобъектами(int i) const override;
    QString ссылкаПоля(int i) const override;
    int числоГраф() const override;
    QString таблицаГрафы(int c) const override;
    QString ключГрафы(int c) const override;
    QString редакторГрафы(int c) const override;
    QString ссылкаГрафы(int c) const override;
    std::optional<int> НомерНачальныйТаблицы(const QString& таблица) override;
    int НомерГрафы(const QString& таблица, const QString& графа) override;

protected:
    // The window's description set; nullptr while it has none.
    virtual PlanDescriptions* описанияОкна() const = 0;
};
