#pragma once
// Template files: templates authored as JSON, read into the same recipes code-built templates use.
//
// Contract:
// - A template file holds one template:
//     {"template": "<name>", "root": <object>}
//   <object>: {"name": "...", "active": true, "tag": "Untagged", "layer": 0,
//              "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//              "components": [{"type": "<registered type>", "fields": {...}}, ...],
//              "children": [<object>, ...]}
//   Every key but "template" and "root" is optional (defaults as written; the root takes the
//   template's name, as Instantiate names it). Positions, rotations and scales are local.
//   Component types and their fields come from ComponentRegistry (Authoring.h).
// - Building a template made from a file creates the objects and components in file order, then
//   sets every authored field (so a field may refer to any object of the template), then applies
//   the authored inactive flags; the life-cycle hooks run after that, as for every template.
// - A bad file (not JSON, an unknown key, component type or field, a value of the wrong type, an
//   asset or object path that names nothing) is refused whole with TemplateFileError, whose message
//   names the file and the place in it, e.g. "levels/level_01.json: root.children[2].components[0].
//   fields._speed: expected a number, got string". Nothing of a refused file is registered.
// - LoadFolder reads every *.json file below the folder (recursively, in path order), registers
//   each good one in TemplateLibrary under its name, logs each refused one as an error, and returns
//   how many were refused. An entry named *.json that is no regular file (a folder, a FIFO, a dangling
//   link, a link loop: see engine/data/JsonFiles.h) is never opened and counts as refused, its error
//   naming its path. A reference to a template that is neither in the folder nor registered
//   already refuses the file that makes it. Two files with one template name: the second is refused.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/Template.h"

namespace engine {

class TemplateFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TemplateFiles {
public:
    // The template a file's text describes (not registered); throws TemplateFileError naming `file`.
    static std::shared_ptr<const Template> Read(std::string_view text, const std::string& file);
    static int LoadFolder(const std::filesystem::path& folder);
};

}  // namespace engine
