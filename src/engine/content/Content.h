// The files of the content folder, and the templates made from them. Paths ignore case, and only
// ever lead to a file that is in the folder.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Node.h"
#include "engine/base/Service.h"

namespace Qel {

class Object;
class TypeRegistry;

class Content : public Service<Content> {
 public:
  /// Also takes the layer names from game.yaml and the colours from palettes/.
  Content(std::string folder, const TypeRegistry& types);

  static bool Has(std::string_view path);
  /// Empty when there is no such file.
  static std::optional<std::string> Text(std::string_view path);
  /// Parsed once and kept. Throws ContentError when it is missing or damaged. Workers that make
  /// meshes ahead call it too; every other call is the main thread's.
  static Node Yaml(std::string_view path);
  /// The files below a folder that have this ending, sorted, without the folder and the ending.
  static std::vector<std::string> Keys(std::string_view folder, std::string_view ending = ".yaml");

  static bool HasTemplate(std::string_view key);
  /// The sleeping object made from templates/<key>.yaml, to be looked at or instantiated. Throws
  /// ContentError when it is missing or damaged.
  static Object& Template(std::string_view key);
  /// The same, for a key that stands in content.
  static Object& TemplateAt(const Node& key);
  /// The template of that key if it has been made, without making it.
  static Object* MadeTemplate(std::string_view key);
  /// Lets go of every template that nothing outside the templates holds a handle to, save those
  /// that a template still held uses; each is made again when next asked for.
  static void FreeUnusedTemplates();

  /// What was worked out from a file's text and kept while the content stands as it is, such as a
  /// template's blueprint; null if none was. Workers that work out scenes ahead call these too.
  static std::shared_ptr<const void> Derived(std::string_view path);
  static void SetDerived(std::string_view path, std::shared_ptr<const void> derived);
  /// Lets go of all that was derived, as when a scene is built and its blueprints are done with.
  static void ForgetDerived();

  /// Adds or replaces a file, in memory only. What was derived from any file is forgotten, as it
  /// may draw on this one.
  void Provide(const std::string& path, std::string text);
  const TypeRegistry& Types() const { return _types; }
  /// Where the asset made from a file is remembered for as long as anyone uses it.
  std::weak_ptr<void>& AssetSlot(std::string_view path);

 private:
  struct File {
    std::string path;
    std::optional<std::string> providedText;
    std::optional<Node> yaml;
    std::shared_ptr<const void> derived;
    Ref<Object> madeTemplate;
    int ownHandles = 0;                // into its template, as it stood when made
    std::map<File*, int> heldHandles;  // into other templates, from its own fields
    std::weak_ptr<void> asset;
  };

  File& Require(std::string_view path);
  /// Of every template made, the handles into it.
  std::map<File*, int> HandlesIntoTemplates() const;

  std::string _folder;
  const TypeRegistry& _types;
  std::map<std::string, File> _files;  // by lower-case path
  std::vector<File*> _madeTemplates;   // in the order their making ended
  std::mutex _yamlMutex;               // over each file's `yaml` and `derived`
};

}  // namespace Qel
