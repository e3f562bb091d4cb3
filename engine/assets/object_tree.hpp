#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/content_registry.hpp"
#include "engine/assets/field_reader.hpp"
#include "engine/scene/scene.hpp"

namespace fl::assets {

class TemplateAsset;

// One object of a template or scene as the content writes it, checked and ready to build:
// {"name", "active", "layer", "tag", "transform": {"position", "rotation" (Euler degrees), "scale"},
//  "components": [{"type": "TypeName", ...fields}], "children": [...]}. With "template": "Name" the node
// builds that template and the other members override or extend its root.
struct ObjectNode {
  struct ComponentEntry {
    const ContentRegistry::ComponentType* type;
    const json::Value* fields;  // points into the asset's document
    std::string path;           // "components[1]"
  };

  std::string path;  // of the node in its file: "" for a template's root, "children[0]", "objects[2]"
  std::optional<std::string> name;
  std::optional<std::string> tag;
  std::optional<bool> active;
  std::optional<int> layer;
  std::optional<glm::vec3> position;
  std::optional<glm::vec3> rotation;
  std::optional<glm::vec3> scale;
  const TemplateAsset* nested = nullptr;
  std::vector<ComponentEntry> components;
  std::vector<ObjectNode> children;
};

// Reads the node `fields` stands on (children included). The name is required unless the node nests a
// template or `nameRequired` is false.
void ReadObjectNode(FieldReader& fields, const ContentRegistry& registry, bool nameRequired,
                    ObjectNode& node);

// The templates nested anywhere in the tree under `node`.
void CollectNestedTemplates(const ObjectNode& node, std::vector<const TemplateAsset*>& nested);

// Builds nodes into a scene, then resolves the object references their components' readers took.
class ObjectTreeBuilder final : public ObjectRefSink {
 public:
  // `context` names the file being built and where problems go; its object sink becomes this builder.
  ObjectTreeBuilder(Scene& scene, const ContentRegistry& registry, ReadContext context);

  Object& Build(const ObjectNode& node, Transform* parent);
  // Paths start below `root` ("." is the root itself), as in a template.
  void ResolveReferences(Object& root);
  // Paths start with the name of one of `roots`, as in a scene.
  void ResolveReferences(const std::vector<Object*>& roots);

  void AddObjectRef(std::string reference, std::string field, bool wantsComponent, Assign assign) override;

 private:
  struct PendingRef {
    std::string reference;
    std::string field;
    bool wantsComponent;
    Assign assign;
  };

  template <class FindObject>
  void Resolve(FindObject&& find);
  void Report(std::string field, std::string message);

  Scene& scene_;
  const ContentRegistry& registry_;
  ReadContext context_;
  std::vector<PendingRef> pending_;
};

}  // namespace fl::assets
