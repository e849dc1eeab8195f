#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

// A registry schema compiled by Xerces-C and copied into plain structures that the schema
// analyser walks: particles with their compositors and occurrences, element and attribute
// declarations, types with their base chain, facets, patterns and enumeration values, fixed
// values and annotation texts. Included and imported documents are read from local files
// only; a reference to anything else (a web address) is refused and makes the schema fail.

struct XsdType;
struct XsdElement;

// The annotation of a declaration or a model group as the analyser reads it.
struct XsdAnnotation {
    QString text;           // the text of the whole annotation, trimmed
    QString documentation;  // the text of the annotation's first child, trimmed
    bool hasChildren = false;
};

struct XsdParticle {
    enum class Kind { Element, Sequence, Choice, All, Wildcard };
    Kind kind = Kind::Element;
    int minOccurs = 1;
    int maxOccurs = 1;  // -1 for unbounded
    const XsdElement* element = nullptr;  // Kind::Element
    std::vector<XsdParticle> particles;   // a model group's particles
    XsdAnnotation annotation;             // a model group's annotation
};

struct XsdAttribute {
    QString name;
    QString ns;
    bool required = false;
    const XsdType* type = nullptr;
    std::optional<QString> fixedValue;
    XsdAnnotation annotation;
};

struct XsdType {
    QString name;  // empty for an anonymous type
    QString ns;
    bool builtIn = false;   // a type of the XML Schema namespace
    bool complex = false;
    // The base types the analyser lists: the type it is derived from, none for a built-in
    // type or a complex type that derives from nothing but anyType.
    std::vector<const XsdType*> baseTypes;
    // Facets as written (the leading number is what the analyser tests).
    std::optional<QString> totalDigits, fractionDigits, minLength, maxLength;
    QStringList patterns;
    QStringList enumeration;
    // A complex type's content model: a model group particle (nullptr for empty or simple
    // content) and its attribute uses in the schema's order.
    const XsdParticle* contentModel = nullptr;
    std::vector<XsdAttribute> attributes;
};

struct XsdElement {
    QString name;
    QString ns;
    const XsdType* type = nullptr;
    std::optional<QString> fixedValue;
    XsdAnnotation annotation;
};

class XsdModel {
public:
    XsdModel();
    ~XsdModel();
    XsdModel(const XsdModel&) = delete;
    XsdModel& operator=(const XsdModel&) = delete;

    // Compiles the schema file with what it includes and imports. False when it does not
    // compile; errors() says why. May run on a thread of its own (each load has its own
    // parser). `cancel`, set from another thread, stops the compile: a load cancelled before
    // or after Xerces' compile returns false; one cancelled during it never
    // returns (its thread waits until the program ends), so the caller must have let go of it.
    bool load(const QString& path, const std::atomic<bool>* cancel = nullptr);
    const QStringList& errors() const { return m_errors; }
    // True when the load failed because the schema (a document of it, or its chain of
    // declarations) nests deeper than outside XML may (МаксВложенностьXml).
    bool tooDeep() const { return m_tooDeep; }
    // True when the load was refused before compiling because the complex types' content
    // models, each with its base types' particles, are too large for Xerces to build in
    // reasonable time and memory (types extending one another in long chains); the first
    // error then says which bound was passed, in Russian.
    bool tooLarge() const { return m_tooLarge; }

    // The bounds: the element particles of one complex type together with those of its base
    // types, and of all complex types together (the shipped registry schemas stay below 30
    // and 700).
    static constexpr qint64 НаибольшееЧислоЭлементовТипа = 1000;
    static constexpr qint64 НаибольшееЧислоЭлементовСхемы = 50000;
    // The attribute uses of one complex type or attribute group together with those of the
    // groups and base types it takes them from, and of all of them together.
    static constexpr qint64 НаибольшееЧислоАтрибутовТипа = 1000;
    static constexpr qint64 НаибольшееЧислоАтрибутовСхемы = 50000;
    // The elements above one in a chain of substitution groups, and the groups every element
    // joins, summed.
    static constexpr qint64 НаибольшаяЦепочкаЗамен = 64;
    static constexpr qint64 НаибольшееЧислоЗамен = 20000;

    // Why the schema file is refused before it is compiled, judged from its documents alone:
    // nested or chained too deep (`глубоко`), or too large for the bounds above; "" when it
    // may be compiled.
    struct Отказ {
        QString причина;
        bool глубоко = false;
    };
    static Отказ проверитьДоРазбора(const QString& path);

    // The global element of that name in the namespace; nullptr when none.
    const XsdElement* globalElement(const QString& name, const QString& ns) const;
    int elementCount() const { return int(m_elements.size()); }

    // Reads an annotation's XML text into its texts.
    static XsdAnnotation readAnnotation(const QString& xml);

private:
    friend class XsdModelBuilder;
    std::deque<XsdElement> m_elements;
    std::deque<XsdType> m_types;
    std::deque<XsdParticle> m_contentModels;
    std::vector<const XsdElement*> m_globals;
    QStringList m_errors;
    bool m_tooDeep = false;
    bool m_tooLarge = false;
};
