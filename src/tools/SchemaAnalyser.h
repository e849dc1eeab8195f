#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

#include "tools/SchemaDictionaries.h"
#include "tools/SchemaTree.h"
#include "tools/XsdModel.h"

// Which schema a kind (1 to 14) shows: its file under the program folder, its display name,
// the name of its root element and the version suffix of the window caption.
struct СхемаВида {
    QString файл;  // after the program folder, "/" separators; "" for a kind outside 1..14
    QString ИмяСхемы;
    QString КореньСхемы;
    QString суффикс;
};
СхемаВида ВыборСхемы(int ВидСхемы);

// The legend of the marks used in the node captions (ТекстОбозначений).
QString ТекстОбозначений();

// The schema analyser's loading without the window: the choice of the file (the program
// folder's schema, else the copy the program ships of the same set), the dictionaries
// beside it, the compiled schema and the tree with its page. Messages go through the
// prompter, progress through the status sink.
class АнализаторСхемы {
public:
    АнализаторСхемы();
    ~АнализаторСхемы();

    // The load of the window. False when the schema file is not found ("Файл XSD-схемы не
    // найден."): the window must not stay open. A schema that does not compile, or has no
    // root element, leaves the tree empty after its message and still returns true. The
    // status ends with "Готово." either way.
    // False also when the user cancelled the compile (отменено()).
    bool Загрузить(int ВидСхемы);

    // How the compile of the schema runs: the window runs it on a thread of its own behind a
    // progress window whose «Отмена» sets the flag the compile watches, and returns false when
    // the user cancelled (the compile, which owns what it uses, may then be left to its thread).
    // Without one it runs in place and cannot be cancelled.
    using ВыполнениеРазбора = std::function<bool(const std::function<void(const std::atomic<bool>& отмена)>& разбор)>;
    void установитьВыполнениеРазбора(ВыполнениеРазбора выполнение) { m_выполнение = std::move(выполнение); }
    // The last load was cancelled by the user: no message was shown and no window is to open.
    bool отменено() const { return m_отменено; }

    int ВидСхемы() const { return m_kind; }
    const QString& ПутьСхемы() const { return m_path; }
    const QString& ИмяСхемы() const { return m_choice.ИмяСхемы; }
    const QString& КореньСхемы() const { return m_choice.КореньСхемы; }
    QString заголовок() const;
    bool СхемаНеНайдена() const { return m_notFound; }

    ДеревоСхемы& дерево() { return *m_tree; }
    const ДеревоСхемы& дерево() const { return *m_tree; }
    СправочникиСхемы& словари() { return m_dictionaries; }
    // Why the schema did not compile (empty when it did).
    const QStringList& ошибкиСхемы() const { return m_errors; }

private:
    void ЗагрузитьСправочники();
    void ЗагрузитьСхемуВСЮ();

    int m_kind = 0;
    СхемаВида m_choice;
    QString m_path;
    bool m_notFound = false;
    СправочникиСхемы m_dictionaries;
    std::unique_ptr<ДеревоСхемы> m_tree;
    std::shared_ptr<XsdModel> m_model;
    QStringList m_errors;
    ВыполнениеРазбора m_выполнение;
    bool m_отменено = false;
};

// The kind of the schema of a plan generation (ВерсияXML): 8 → 14, 6 → 11, 5 → 8, 4 → 4,
// 3 → 6, 2 → 7; 0 for any other.
int ВидСхемыВерсии(int версияXML);
