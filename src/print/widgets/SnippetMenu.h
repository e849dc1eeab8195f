#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class PlanDescriptions;
class PlanDocument;
class QAction;
class QMenu;
class QPoint;
class QWidget;

// The pop-up menu ЗИ of the engineer's conclusion: one item (ЗИ1) per text snippet of
// temp.txt, a separator and "Редактировать шаблон". It is rebuilt from the file at every
// pop-up; items once made stay and are hidden while they carry no text. A snippet shows on
// one line, shortened, the whole snippet as its tip. A click expands the snippet over the
// plan and puts it into the field in place of its selection, as typing would; the last item
// opens the file in the XML text editor.
class SnippetMenu : public QObject {
    Q_OBJECT
public:
    SnippetMenu(const PlanDocument& план, PlanDescriptions& описания, QWidget* parent);
    ~SnippetMenu() override;

    QMenu* menu() const { return m_menu; }
    // `ЗагрузитьФрагментыТекста` from the file (temp.txt in the program folder by default).
    void ЗагрузитьФрагментыТекста(const QString& путь);
    // The texts of the items as the last rebuild made them (`ФрагментыТекста`).
    const QStringList& фрагменты() const { return m_фрагменты; }
    // The items ЗИ1, visible or not.
    const QList<QAction*>& пункты() const { return m_пункты; }

    // Rebuilds the menu from the file and pops it up at `globalPos` for the text control
    // `поле` (the value control of the conclusion field).
    void показать(QWidget* поле, const QPoint& globalPos, const QString& путь);

    // `ВставитьФрагментТекста`: the click of item `индекс`.
    void ВставитьФрагментТекста(int индекс);

    // What "Редактировать шаблон" says while no XML text editor is installed (one line).
    void setUnavailable(std::function<void(const QString& command)> notice) { m_unavailable = std::move(notice); }

    // The text put into a text control at its caret in place of its selection, line breaks as
    // the control keeps them; false for a control that takes no text.
    static bool вставитьВПоле(QWidget* поле, const QString& текст);

private:
    const PlanDocument& m_план;
    PlanDescriptions& m_описания;
    QMenu* m_menu;
    QList<QAction*> m_пункты;
    QStringList m_фрагменты;
    QString m_путь;
    QPointer<QWidget> m_поле;
    std::function<void(const QString&)> m_unavailable;
};
