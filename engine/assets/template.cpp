/*
 * Turns template and scene JSON into trees of TemplateNode, checking keys, component types and
 * field values on the way so that mistakes are reported with their place in the file. Both Parse
 * functions move the document into the result first and then run one Parser over it, because
 * components and overrides keep pointers into that JSON instead of decoded field values. A node
 * that names another template loads it through Assets on the spot, so parsing one file can lead to
 * parsing others.
 */
#include "engine/assets/template.h"

#include <algorithm>
#include <initializer_list>

#include "engine/assets/assets.h"
#include "engine/assets/registry.h"
#include "engine/core/layers.h"

namespace engine {

namespace {

// Recursive descent over one document. reader_ carries the current JSON position: the guards from
// Key and Index extend it for their scope, so a guard must stay alive while its value is read, or
// errors and stored jsonPath values would point at the parent.
class Parser {
public:
    Parser(std::string file, Assets& assets) : assets_(assets) {
        reader_.file = std::move(file);
        reader_.checkOnly = true;
    }

    [[noreturn]] void Fail(const std::string& detail) { reader_.Fail(detail); }

    // Expects an object: callers test is_object first, since key() on an array iterator throws.
    void OnlyKeys(const Json& j, std::initializer_list<const char*> keys) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; });
            if (!known) {
                auto guard = reader_.Key(it.key());
                Fail("unknown key \"" + it.key() + "\"");
            }
        }
    }

    // An absent key leaves its optional empty, which keeps "not mentioned" apart from an explicit
    // value such as active = false. The emplace calls come first so that the codec has an object
    // to write into.
    NodeProps ParseProps(const Json& j) {
        NodeProps p;
        if (auto it = j.find("name"); it != j.end()) {
            auto guard = reader_.Key("name");
            p.name.emplace();
            FieldCodec<std::string>::Read(*it, *p.name, reader_);
        }
        if (auto it = j.find("tag"); it != j.end()) {
            auto guard = reader_.Key("tag");
            p.tag.emplace();
            FieldCodec<std::string>::Read(*it, *p.tag, reader_);
        }
        if (auto it = j.find("layer"); it != j.end()) {
            auto guard = reader_.Key("layer");
            if (it->is_string()) {
                int layer = Layers::NameToLayer(it->get<std::string>());
                if (layer < 0) Fail("unknown layer \"" + it->get<std::string>() + "\"");
                p.layer = layer;
            } else {
                p.layer = static_cast<int>(detail::ReadInteger(*it, reader_, 0, Layers::kCount - 1));
            }
        }
        if (auto it = j.find("active"); it != j.end()) {
            auto guard = reader_.Key("active");
            p.active.emplace();
            FieldCodec<bool>::Read(*it, *p.active, reader_);
        }
        if (auto it = j.find("position"); it != j.end()) {
            auto guard = reader_.Key("position");
            p.position.emplace();
            FieldCodec<Vec3>::Read(*it, *p.position, reader_);
        }
        if (auto it = j.find("rotation"); it != j.end()) {
            auto guard = reader_.Key("rotation");
            p.rotation.emplace();
            FieldCodec<Quat>::Read(*it, *p.rotation, reader_);
        }
        if (auto it = j.find("scale"); it != j.end()) {
            auto guard = reader_.Key("scale");
            p.scale.emplace();
            FieldCodec<Vec3>::Read(*it, *p.scale, reader_);
        }
        return p;
    }

    // Returns non-null or fails. Types without a create function pass here, so an override may
    // name an abstract type; ParseComponent adds the stricter test.
    const ComponentType* ParseType(const Json& j) {
        auto guard = reader_.Key("type");
        if (!j.is_string()) Fail("expected a component type name");
        const ComponentType* type = Registry::FindComponent(j.get<std::string>());
        if (!type) Fail("unknown component type \"" + j.get<std::string>() + "\"");
        return type;
    }

    // Checks the values but stores none of them: the result points into the owned document, which
    // must therefore outlive the nodes and stay unmodified.
    const Json* ParseFields(const Json& j, const ComponentType& type) {
        auto guard = reader_.Key("fields");
        if (!j.is_object()) Fail("expected an object of fields");
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto fieldGuard = reader_.Key(it.key());
            auto bound = type.FindField(it.key());
            if (!bound) Fail("unknown field \"" + it.key() + "\" of " + type.name);
            bound->field->check(it.value(), reader_);
        }
        return &j;
    }

    std::optional<bool> ParseEnabled(const Json& j) {
        auto it = j.find("enabled");
        if (it == j.end()) return std::nullopt;
        auto guard = reader_.Key("enabled");
        bool v = true;
        FieldCodec<bool>::Read(*it, v, reader_);
        return v;
    }

    TemplateComponent ParseComponent(const Json& j) {
        TemplateComponent c;
        c.jsonPath = reader_.path;
        if (!j.is_object()) Fail("expected a component object");
        OnlyKeys(j, {"type", "enabled", "fields", "comment"});
        auto type = j.find("type");
        if (type == j.end()) Fail("a component needs a \"type\"");
        c.type = ParseType(*type);
        if (!c.type->create) {
            auto guard = reader_.Key("type");
            Fail("component type " + c.type->name + " cannot be created (abstract)");
        }
        c.enabled = ParseEnabled(j);
        if (auto f = j.find("fields"); f != j.end()) c.fields = ParseFields(*f, *c.type);
        return c;
    }

    TemplateOverride ParseOverride(const Json& j) {
        TemplateOverride o;
        o.jsonPath = reader_.path;
        if (!j.is_object()) Fail("expected an override object");
        OnlyKeys(j, {"target", "name", "tag", "layer", "active", "position", "rotation", "scale", "type",
                     "index", "enabled", "fields", "comment"});
        if (auto t = j.find("target"); t != j.end()) {
            auto guard = reader_.Key("target");
            FieldCodec<std::string>::Read(*t, o.target, reader_);
            // "." and a missing target both end up as the empty string.
            if (o.target == ".") o.target.clear();
        }
        o.props = ParseProps(j);
        if (auto t = j.find("type"); t != j.end()) o.type = ParseType(*t);
        if (auto i = j.find("index"); i != j.end()) {
            auto guard = reader_.Key("index");
            o.index = static_cast<int>(detail::ReadInteger(*i, reader_, 0, 1 << 20));
        }
        // Must precede the ParseFields call below, which dereferences o.type. An override with
        // only node properties, such as a new position, needs no type.
        if ((j.contains("fields") || j.contains("enabled") || j.contains("index")) && !o.type)
            Fail("an override of component fields needs a \"type\"");
        o.enabled = ParseEnabled(j);
        if (auto f = j.find("fields"); f != j.end()) o.fields = ParseFields(*f, *o.type);
        return o;
    }

    // Parses a node and, through "children", its whole subtree. Only the root of a template file
    // may carry "kind"; scene objects and children pass fileRoot = false and have it rejected. A
    // node without a name keeps props.name empty here; the Parse functions fill it in for template
    // roots and top-level scene objects, not for children.
    TemplateNode ParseNode(const Json& j, bool fileRoot) {
        TemplateNode node;
        node.jsonPath = reader_.path;
        if (!j.is_object()) Fail(std::string("expected an object, found ") + j.type_name());
        if (fileRoot)
            OnlyKeys(j, {"kind", "name", "tag", "layer", "active", "position", "rotation", "scale",
                         "components", "children", "template", "overrides", "comment"});
        else
            OnlyKeys(j, {"name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                         "children", "template", "overrides", "comment"});
        node.props = ParseProps(j);
        if (auto t = j.find("template"); t != j.end()) {
            auto guard = reader_.Key("template");
            detail::CheckAssetPath(*t, reader_);
            node.instancePath = t->get<std::string>();
            // Has to run before the nested load to stop cycles: if A nests B and B nests A,
            // loading A parses B, which finds A still loading and fails here.
            if (assets_.IsLoading("template", node.instancePath))
                Fail("template \"" + node.instancePath + "\" includes itself");
            try {
                node.instance = assets_.LoadTemplate(node.instancePath);
            } catch (const AssetNotFound& e) {
                // Reports a missing template as an error at the "template" key of the file that
                // refers to it.
                Fail("no template \"" + e.name() + "\"");
            }
        }
        if (auto o = j.find("overrides"); o != j.end()) {
            auto guard = reader_.Key("overrides");
            // Tests the loaded instance, so "template" has to be handled before this block; the
            // order of the keys in the JSON does not matter.
            if (!node.instance) Fail("overrides need a \"template\"");
            if (!o->is_array()) Fail("expected a list of overrides");
            for (std::size_t i = 0; i < o->size(); ++i) {
                auto indexGuard = reader_.Index(i);
                node.overrides.push_back(ParseOverride((*o)[i]));
            }
        }
        if (auto c = j.find("components"); c != j.end()) {
            auto guard = reader_.Key("components");
            if (!c->is_array()) Fail("expected a list of components");
            for (std::size_t i = 0; i < c->size(); ++i) {
                auto indexGuard = reader_.Index(i);
                node.components.push_back(ParseComponent((*c)[i]));
            }
        }
        if (auto c = j.find("children"); c != j.end()) {
            auto guard = reader_.Key("children");
            if (!c->is_array()) Fail("expected a list of children");
            for (std::size_t i = 0; i < c->size(); ++i) {
                auto indexGuard = reader_.Index(i);
                node.children.push_back(ParseNode((*c)[i], false));
            }
        }
        return node;
    }

    // Lets SceneFile::Parse open guards on the same position that ParseNode uses, so an error
    // inside an object includes "objects" and its index.
    FieldReader& reader() { return reader_; }

private:
    Assets& assets_;
    FieldReader reader_;
};

std::string LastPart(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::shared_ptr<Template> Template::Parse(nlohmann::json document, std::string path, std::string file,
                                          Assets& assets) {
    std::shared_ptr<Template> t(new Template());
    // Must happen before parsing: ParseFields hands out pointers into this heap copy, and moving
    // the document afterwards would leave them dangling.
    t->document_ = std::make_unique<Json>(std::move(document));
    t->path_ = std::move(path);
    t->file_ = std::move(file);
    Parser parser(t->file_, assets);
    t->root_ = parser.ParseNode(*t->document_, true);
    // Guarantees the root a name, which name() dereferences without a test. An explicit name wins,
    // then the name of the nested template, then the last part of the path, so "Prefabs/Enemy"
    // gives "Enemy".
    if (!t->root_.props.name)
        t->root_.props.name = t->root_.instance ? t->root_.instance->name() : LastPart(t->path_);
    return t;
}

Template::~Template() = default;

const std::string& Template::name() const {
    return *root_.props.name;
}

// A scene holds a list of top-level objects instead of a single root; "objects" is mandatory but
// may be empty. As in Template::Parse, the document is stored before any node is parsed from it.
std::shared_ptr<SceneFile> SceneFile::Parse(nlohmann::json document, std::string path, std::string file,
                                            Assets& assets) {
    std::shared_ptr<SceneFile> s(new SceneFile());
    s->document_ = std::make_unique<Json>(std::move(document));
    s->path_ = std::move(path);
    s->file_ = std::move(file);
    Parser parser(s->file_, assets);
    const Json& doc = *s->document_;
    if (!doc.is_object()) parser.Fail("expected an object with \"objects\"");
    parser.OnlyKeys(doc, {"kind", "objects", "comment"});
    auto objects = doc.find("objects");
    if (objects == doc.end()) parser.Fail("a scene needs \"objects\"");
    auto guard = parser.reader().Key("objects");
    if (!objects->is_array()) parser.Fail("expected a list of objects");
    for (std::size_t i = 0; i < objects->size(); ++i) {
        auto indexGuard = parser.reader().Index(i);
        TemplateNode node = parser.ParseNode((*objects)[i], false);
        // The last resort is the fixed "Object", since a scene object has no path of its own to
        // take a name from.
        if (!node.props.name) node.props.name = node.instance ? node.instance->name() : std::string("Object");
        s->objects_.push_back(std::move(node));
    }
    return s;
}

SceneFile::~SceneFile() = default;

}  // namespace engine
