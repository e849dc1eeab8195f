#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "coordimport/MapBasicSession.h"

// A scripted MapInfo for tests: selected objects by type code with their sections of nodes and
// their column values, a front layer labelled by an expression. It answers the MapBasic texts of
// the MapInfo import, records every text it is sent, clamps the coordinates it reports to the
// range the last "Set ... Bounds" gave, and can refuse attachment or a chosen call.
class ФальшивыйMapInfo final : public СеансMapBasic {
public:
    struct Объект {
        int Код = 7;
        // Sections of nodes (x, y); a point, a line, a rectangle and an ellipse use the first
        // section: the point, the two ends, or the two corners.
        std::vector<std::vector<std::pair<double, double>>> Части;
        std::map<QString, QString> Значения;
    };

    std::vector<Объект> Объекты;
    QStringList Столбцы;
    QString Подпись;
    ПодключениеMapInfo Подключение = ПодключениеMapInfo::Подключено;
    // Texts that fail when sent (Eval gives nothing, Do false).
    QStringList Сбои;
    QStringList Трафик;
    int Подключений = 0;

    ПодключениеMapInfo Подключить() override {
        ++Подключений;
        Трафик << QStringLiteral("attach");
        return Подключение;
    }
    void Освободить() override {}

    bool Do(const QString& statement) override {
        Трафик << statement;
        if (Сбои.contains(statement))
            return false;
        static const QRegularExpression bounds(QString::fromUtf8(R"re(^Set (.*) Bounds \(([^,]+),([^)]+)\)\(([^,]+),([^)]+)\)$)re"));
        if (const auto m = bounds.match(statement); m.hasMatch()) {
            m_bounds = {m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(),
                        m.captured(5).toDouble()};
            return true;
        }
        if (statement == QStringLiteral("Fetch First From Selection")) {
            m_row = 0;
            return !Объекты.empty();
        }
        if (statement == QStringLiteral("Fetch Next From Selection")) {
            if (m_row + 1 >= static_cast<int>(Объекты.size()))
                return false;
            ++m_row;
            return true;
        }
        return false;
    }

    std::optional<QString> Eval(const QString& expression) override {
        Трафик << expression;
        if (Сбои.contains(expression))
            return std::nullopt;
        if (expression == QStringLiteral("SelectionInfo(3)"))
            return QString::number(Объекты.size());
        if (expression == QStringLiteral("MapperInfo(FrontWindow(), 17)"))
            return QStringLiteral("CoordSys Earth Projection 8, 1001, \"m\", 39, 0, 1, 7500000, 0");
        if (expression == QStringLiteral("LayerInfo(FrontWindow(),1,15)"))
            return Подпись;
        if (expression == QStringLiteral("NumCols(\"Selection\")"))
            return QString::number(Столбцы.size());
        static const QRegularExpression column(QString::fromUtf8(R"re(^ColumnInfo\("Selection", "col(\d+)", 1\)$)re"));
        if (const auto m = column.match(expression); m.hasMatch()) {
            const int n = m.captured(1).toInt();
            if (n < 1 || n > Столбцы.size())
                return std::nullopt;
            return Столбцы[n - 1];
        }
        if (m_row < 0 || m_row >= static_cast<int>(Объекты.size()))
            return std::nullopt;
        const Объект& object = Объекты[static_cast<size_t>(m_row)];
        if (expression.startsWith(QStringLiteral("Selection."))) {
            const auto value = object.Значения.find(expression.mid(10));
            if (value == object.Значения.end())
                return std::nullopt;
            return value->second;
        }
        static const QRegularExpression info(QString::fromUtf8(R"re(^ObjectInfo\(Selection\.Obj,(\d+)\)$)re"));
        if (const auto m = info.match(expression); m.hasMatch()) {
            const int what = m.captured(1).toInt();
            if (what == 1)
                return QString::number(object.Код);
            if (what == 21)
                return QString::number(object.Части.size());
            const int section = what - 21;
            if (section < 1 || section > static_cast<int>(object.Части.size()))
                return std::nullopt;
            return QString::number(object.Части[static_cast<size_t>(section - 1)].size());
        }
        static const QRegularExpression geography(QString::fromUtf8(R"re(^ObjectGeography\(Selection\.Obj,([1-4])\)$)re"));
        if (const auto m = geography.match(expression); m.hasMatch())
            return число(охват(object, m.captured(1).toInt()), m.captured(1).toInt() % 2 == 1);
        static const QRegularExpression node(QString::fromUtf8(R"re(^ObjectNode([XY])\(Selection\.Obj, (\d+),(\d+)\)$)re"));
        if (const auto m = node.match(expression); m.hasMatch()) {
            const int s = m.captured(2).toInt(), v = m.captured(3).toInt();
            if (s < 1 || s > static_cast<int>(object.Части.size()))
                return std::nullopt;
            const auto& nodes = object.Части[static_cast<size_t>(s - 1)];
            if (v < 1 || v > static_cast<int>(nodes.size()))
                return std::nullopt;
            const bool x = m.captured(1) == QStringLiteral("X");
            const auto& p = nodes[static_cast<size_t>(v - 1)];
            return число(x ? p.first : p.second, x);
        }
        return std::nullopt;
    }

    // The traffic without the attachments.
    QStringList Тексты() const {
        QStringList texts = Трафик;
        texts.removeAll(QStringLiteral("attach"));
        return texts;
    }

private:
    // Attribute 1..4 of an object: minimum x, y, maximum x, y (for a point and a line its
    // first and second node).
    static double охват(const Объект& object, int attribute) {
        std::vector<std::pair<double, double>> all;
        for (const auto& part : object.Части)
            all.insert(all.end(), part.begin(), part.end());
        if (all.empty())
            return 0;
        if (object.Код == 5 || object.Код == 3) {
            const auto& p = attribute <= 2 || all.size() < 2 ? all.front() : all[1];
            return attribute % 2 == 1 ? p.first : p.second;
        }
        double result = attribute % 2 == 1 ? all.front().first : all.front().second;
        for (const auto& [x, y] : all) {
            const double value = attribute % 2 == 1 ? x : y;
            result = attribute <= 2 ? std::min(result, value) : std::max(result, value);
        }
        return result;
    }
    // A coordinate within the range of the last "Set ... Bounds", as MapInfo clamps it.
    QString число(double value, bool x) const {
        const double low = x ? m_bounds[0] : m_bounds[1];
        const double high = x ? m_bounds[2] : m_bounds[3];
        return QString::number(std::clamp(value, low, high), 'f', 6);
    }

    int m_row = -1;
    std::array<double, 4> m_bounds{-1e300, -1e300, 1e300, 1e300};
};
