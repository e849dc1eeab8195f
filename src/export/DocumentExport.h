#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "export/ExportDocument.h"
#include "model/XmlOutput.h"

class PlanDocument;
class PlanDescriptions;

// «Имя XML-файла межевого плана» ("XMLФ") follows its path: once "XMLПутьКФайлу" of the field `p`
// names another document (chosen with «Обзор...», typed or pasted), the name of that instance's "XMLФ" is the
// name of the file the path names. Nothing for any other field. True when the name changed.
bool ИмяДокументаПоПути(PlanDocument& plan, PlanDescriptions& descriptions, int p);

// The two exports of the toolbar's XML commands (экспортXMLvibor): the plan's electronic
// document and the scheme of the plots on the cadastral plan of territory. Each writes its
// document, checks it against the shipped registry schema, lists the problems with where
// they are in the plan and asks whether to write the file anyway (default No), then writes
// the file into the plan's XML folder, remembers it as the last electronic document and
// says where it went in the status bar. A written file's path goes into the plan's fields that
// signing and the package read: "XMLПутьКФайлу" with its name in "XMLФ" (the scheme's
// "XMLПутьКФайлуКПТ"); a plan without the section «XML» gets it (instance 1), so that the path
// is kept when the plan is saved. The plan is marked changed when a field changed.
class ВыгрузкаДокументов : public ВыгрузкиXML {
public:
    explicit ВыгрузкаДокументов(PlanDocument& plan);

    void экспортXML() override;
    void экспортСхемыКПТ() override;

    // What the last run did: the file written ("" when none) and the problems listed.
    const QString& lastFile() const { return m_lastFile; }
    const std::vector<ExportProblem>& lastProblems() const { return m_lastProblems; }

    // How far a run has got: what it does and the percentage done; its false stops the run
    // (nothing is written). The main window shows it in a progress window.
    using ХодВыгрузки = std::function<bool(const QString& что, int процент)>;
    void setProgress(ХодВыгрузки progress) { m_progress = std::move(progress); }

    // For tests: a fixed GUID and date instead of new ones.
    void setGuidSource(std::function<QString()> source) { m_guid = std::move(source); }
    void setToday(const QDate& today) { m_today = today; }

private:
    enum class Kind { Plan, Scheme };
    void run(Kind kind);
    bool offer(const ExportDocument& document, const QString& title);
    void remember(Kind kind, const QString& path);

    PlanDocument& m_plan;
    std::function<QString()> m_guid;
    ХодВыгрузки m_progress;
    QDate m_today;
    QString m_lastFile;
    std::vector<ExportProblem> m_lastProblems;
};

// The problem list as the question shows it: one line a problem, at most `limit` lines and a
// count of the rest.
QString problemListText(const std::vector<ExportProblem>& problems, int limit = 30);
