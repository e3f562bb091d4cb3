#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/field_reader.hpp"
#include "engine/assets/field_write.hpp"
#include "engine/storage/json.hpp"

namespace fl::assets {

// The one description of a type's content fields: each field once, with its content name and its member.
// Reading, the checks after reading, printing (Write) and the state dump (Dump) all walk it, so a field is
// never named twice. A field's default is the member's initial value: an absent field keeps it.
//
//   const FieldSet<Door>& DoorFields() {
//     static const FieldSet<Door> fields = FieldSet<Door>()
//         .Optional("width", &Door::width).Check("width", [](const Door& d) { return d.width > 0; }, "...")
//         .Ref<TemplateAsset>("look", &Door::look, true)
//         .Optional("open", &Door::open).Dumped();
//     return fields;
//   }
template <class T>
class FieldSet {
 public:
  using ReadField = std::function<void(T&, FieldReader&)>;
  using WriteField = std::function<json::Value(const T&)>;

  // A plain field (see FieldReader for the types); an absent one keeps the member's value.
  // `member` may be a member of a base of T (a screen's fields of its screen base).
  template <class M, class Owner>
  requires std::is_base_of_v<Owner, T> FieldSet& Optional(std::string name, M Owner::*member) {
    return Member(std::move(name), member, false);
  }
  template <class M, class Owner>
  requires std::is_base_of_v<Owner, T> FieldSet& Required(std::string name, M Owner::*member) {
    return Member(std::move(name), member, true);
  }

  // A plain field kept in a member of a member (a button's colours block).
  template <class Outer, class M>
  FieldSet& Optional(std::string name, Outer T::*outer, M Outer::*member) {
    const std::string key = name;
    WriteField write;
    if constexpr (kIsWritable<M>) {
      write = [outer, member](const T& in) {
        return FieldWrite<M>::Write((in.*outer).*member);
      };
    }
    return Add(
        std::move(name),
        [key, outer, member](T& out, FieldReader& fields) { fields.Optional(key, (out.*outer).*member); },
        std::move(write));
  }

  // An asset named by its asset name, kept as a plain pointer (`Asset` may derive from the member's type).
  // Written as the asset's name; a pointer to something that is not an `Asset` writes "(built in code)".
  template <class Asset, class Target, class Owner>
  requires std::is_base_of_v<Owner, T> FieldSet& Ref(std::string name, const Target* Owner::*member,
                                                     bool required = false) {
    const std::string key = name;
    WriteField write;
    if constexpr (NamedAsset<Asset>) {
      write = [member](const T& in) -> json::Value {
        const Target* target = in.*member;
        if (!target) return nullptr;
        const Asset* asset = nullptr;
        if constexpr (std::is_same_v<Asset, Target>) {
          asset = target;
        } else {
          asset = dynamic_cast<const Asset*>(target);
        }
        return asset ? json::Value(AssetName(*asset)) : json::Value("(built in code)");
      };
    }
    return Add(
        std::move(name),
        [key, member, required](T& out, FieldReader& fields) {
          fields.Ref<Asset>(key, out.*member, required);
        },
        std::move(write));
  }

  // A list of assets named by their asset names, kept as plain pointers; a name that names nothing is
  // reported and the list keeps its value.
  template <class Asset, class Target, class Owner>
  requires std::is_base_of_v<Owner, T> FieldSet& Refs(std::string name,
                                                      std::vector<const Target*> Owner::*member,
                                                      bool required = false) {
    const std::string key = name;
    WriteField write;
    if constexpr (kIsWritable<std::vector<const Target*>>) {
      write = [member](const T& in) {
        return FieldWrite<std::vector<const Target*>>::Write(in.*member);
      };
    }
    return Add(
        std::move(name),
        [key, member, required](T& out, FieldReader& fields) {
          std::vector<AssetRef<Asset>> refs;
          const bool read = required ? fields.Required(key, refs) : fields.Optional(key, refs);
          if (!read) return;
          (out.*member).clear();
          for (const AssetRef<Asset>& ref : refs) (out.*member).push_back(ref.Get());
        },
        std::move(write));
  }

  // A nested object described by its own field set.
  template <class M>
  FieldSet& Nested(std::string name, M T::*member, const FieldSet<M>& nested, bool required = false) {
    const std::string key = name;
    return Add(std::move(name), ReadDescribed(key, member, nested, required),
               [member, &nested](const T& in) { return nested.Write(in.*member); });
  }

  // A list of nested objects, each described by `element`.
  template <class E, class Owner>
  requires std::is_base_of_v<Owner, T> FieldSet& List(std::string name, std::vector<E> Owner::*member,
                                                      const FieldSet<E>& element, bool required = false) {
    const std::string key = name;
    return Add(std::move(name), ReadDescribed(key, member, element, required),
               [member, &element](const T& in) {
                 json::Value list = json::Value::array();
                 for (const E& entry : in.*member) list.push_back(element.Write(entry));
                 return list;
               });
  }

  // A value kept behind a getter and a setter (a label's colour); the setter runs only for a field present.
  template <class V>
  FieldSet& Property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set) {
    const std::string key = name;
    WriteField write;
    if constexpr (kIsWritable<V>) {
      write = [get](const T& in) {
        return FieldWrite<V>::Write(get(in));
      };
    }
    return Add(
        std::move(name),
        [key, get, set](T& out, FieldReader& fields) {
          V value = get(out);
          if (fields.Optional(key, value)) set(out, std::move(value));
        },
        std::move(write));
  }

  // A string naming one of `choices`, kept as the member's enum value and written as its name.
  template <class E, class Owner>
  requires std::is_base_of_v<Owner, T> FieldSet& Enum(std::string name, E Owner::*member,
                                                      std::vector<std::pair<std::string_view, E>> choices,
                                                      bool required = false) {
    const std::string key = name;
    return Add(
        std::move(name),
        [key, member, choices, required](T& out, FieldReader& fields) {
          fields.Enum(key, out.*member, choices, required);
        },
        [member, choices](const T& in) -> json::Value {
          for (const auto& [choiceName, choice] : choices) {
            if (choice == in.*member) return std::string(choiceName);
          }
          return nullptr;
        });
  }

  // A field with its own reading and writing; either may be empty (never read, or never written).
  FieldSet& Custom(std::string name, ReadField read, WriteField write) {
    return Add(std::move(name), std::move(read), std::move(write));
  }
  // Written only: state the code sets, which content never holds.
  FieldSet& Written(std::string name, WriteField write) { return Add(std::move(name), {}, std::move(write)); }

  // A rule the read value must keep; broken, it is reported at `name` with `message`. Runs after every field
  // was read, and not for a field already reported (missing, or of the wrong type): one problem each.
  FieldSet& Check(std::string name, std::function<bool(const T&)> valid, std::string message) {
    return CheckEach(std::move(name), [valid = std::move(valid), message = std::move(message)](const T& in) {
      return valid(in) ? std::vector<Broken>{} : std::vector<Broken>{{"", message}};
    });
  }

  // What a rule found broken: `where` follows the field's path ("" for the field itself, "[2]" for an entry
  // of a list).
  struct Broken {
    std::string where;
    std::string message;
  };
  // A rule that may find several things broken at once (each entry of a list listed twice); reported like
  // Check.
  FieldSet& CheckEach(std::string name, std::function<std::vector<Broken>(const T&)> broken) {
    checks_.push_back({std::move(name), std::move(broken)});
    return *this;
  }

  // Puts the field added last into the state dump, under `dumpName` (default: its own name).
  FieldSet& Dumped(std::string dumpName = {}) {
    Field& field = fields_.back();
    field.dumpName = dumpName.empty() ? field.name : std::move(dumpName);
    return *this;
  }

  void Read(T& out, FieldReader& fields) const {
    for (const Field& field : fields_) {
      if (field.read) field.read(out, fields);
    }
    for (const CheckRule& check : checks_) {
      if (fields.HasProblem(check.name)) continue;
      for (Broken& broken : check.broken(out)) {
        fields.ProblemAt(fields.FieldPath(check.name) + broken.where, std::move(broken.message));
      }
    }
  }

  // Every written field, in description order.
  json::Value Write(const T& in) const {
    json::Value out = json::Value::object();
    for (const Field& field : fields_) {
      if (field.write) out[field.name] = field.write(in);
    }
    return out;
  }

  // The dumped fields under their dump names, in description order.
  json::Value Dump(const T& in) const {
    json::Value out = json::Value::object();
    for (const Field& field : fields_) {
      if (!field.dumpName.empty() && field.write) out[field.dumpName] = field.write(in);
    }
    return out;
  }

  bool Dumps() const {
    for (const Field& field : fields_) {
      if (!field.dumpName.empty()) return true;
    }
    return false;
  }

 private:
  struct Field {
    std::string name;
    ReadField read;
    WriteField write;
    std::string dumpName;
  };
  struct CheckRule {
    std::string name;
    std::function<std::vector<Broken>(const T&)> broken;
  };

  template <class M, class Owner>
  FieldSet& Member(std::string name, M Owner::*member, bool required) {
    const std::string key = name;
    WriteField write;
    if constexpr (kIsWritable<M>)
      write = [member](const T& in) {
        return FieldWrite<M>::Write(in.*member);
      };
    return Add(
        std::move(name),
        [key, member, required](T& out, FieldReader& fields) {
          if (required) {
            fields.Required(key, out.*member);
          } else {
            fields.Optional(key, out.*member);
          }
        },
        std::move(write));
  }

  // Reads an object, or each object of a list, through its own description.
  template <class E, class Target, class Owner>
  static ReadField ReadDescribed(std::string key, Target Owner::*member, const FieldSet<E>& element,
                                 bool required) {
    return [key = std::move(key), member, &element, required](T& out, FieldReader& fields) {
      const auto read = [&element](E& target, FieldReader& reader) {
        element.Read(target, reader);
      };
      if (required) {
        fields.Required(key, out.*member, read);
      } else {
        fields.Optional(key, out.*member, read);
      }
    };
  }

  FieldSet& Add(std::string name, ReadField read, WriteField write) {
    fields_.push_back({std::move(name), std::move(read), std::move(write), {}});
    return *this;
  }

  std::vector<Field> fields_;
  std::vector<CheckRule> checks_;
};

}  // namespace fl::assets
