/*
 * Stands in for a document window with fixed answers, so a test controls the tabs through the
 * constructor and needs no plan or widgets. Queries about fields, columns and tables return
 * constants that ignore their arguments, apart from the field caption, which is built from the
 * index.
 */
#pragma once

#include "records/DocumentWindow.h"

// A main window for the document chooser's tests: its tabs, and "Поле i" as the caption of
// field i; the rest of it is never read by the chooser.
class TabsDocumentWindow final : public DocumentWindow {
public:
    explicit TabsDocumentWindow(QList<Вкладка> tabs) : m_tabs(std::move(tabs)) {}
    bool главное() const override { return true; }
    QString заголовок() const override { return {}; }
    int числоПолей() const override { return 10; }
    QString разделПоля(int) const override { return {}; }
    QString ключПоля(int) const override { return {}; }
    // The index is not checked against the field count of 10, so 42 would give "Поле 42".
    QString подписьПоля(int i) const override { return QString("Поле %1").arg(i); }
    QString видПоля(int) const override { return {}; }
    QString сПодобъектами(int) const override { return {}; }
    QString ссылкаПоля(int) const override { return {}; }
    int числоГраф() const override { return 0; }
    QString таблицаГрафы(int) const override { return {}; }
    QString ключГрафы(int) const override { return {}; }
    QString редакторГрафы(int) const override { return {}; }
    QString ссылкаГрафы(int) const override { return {}; }
    std::optional<int> НомерНачальныйТаблицы(const QString&) override { return std::nullopt; }
    int НомерГрафы(const QString&, const QString&) override { return 0; }
    QList<Вкладка> вкладки() const override { return m_tabs; }
    // True for any section and number, so the tabs passed in need no instances behind them.
    bool экземплярЕсть(const QString&, int) const override { return true; }
    bool выбранныйРазделПовторяемый() const override { return false; }
    QString значение(int) const override { return {}; }
    // No table exists for any index, which agrees with the column count of 0.
    const TextGrid* таблица(int) const override { return nullptr; }
    void редактироватьКопию(const ЗаписьХранилища&, int, int) override {}

private:
    QList<Вкладка> m_tabs;
};
