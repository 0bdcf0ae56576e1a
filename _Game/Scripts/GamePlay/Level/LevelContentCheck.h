#pragma once
// Checks of the authored levels that the engine's file reader cannot make alone: what a level needs
// so that nothing at run time indexes past the end of a list. Run by GameContent::Load once every
// data asset and template file has been read; each problem names the file and the place in it.
//
// Rules (template files are read below folder/"templates"; places are JSON paths as the template
// reader writes them, e.g. "root.components[0].fields._levelEmojiList"):
// - A level template is a file with a LevelController. It must sit on the template's root; it needs
//   at least one emoji in "_levelEmojiList" and at least one target in
//   "_levelTargetInfo.LevelTargetDatas", and every target names one or two character kinds.
// - Every character of a level (a component with "_npcPathController") whose path object carries an
//   NpcPathController needs a stop point: an active node below the path's "_pointContainerTf".
// - The play HUD (a CanvasGamePlayController in any template) must have a row layout for each
//   level's target count n (entry n - 1 of "_levelTargetHolders" with at least n slots), and its row
//   template ("_uiTargetUIPrefab") a layout with enough images for the kinds a level's targets name
//   (entry 0 with one image for one kind, entry 1 with two for two). No HUD while levels exist is a
//   problem too.
// - Every LevelListDataSO asset names only loaded templates that are level templates.
// Files that are not JSON are left to the template reader, which has reported them already.
#include <filesystem>
#include <string>
#include <vector>

namespace game {

void CheckLevelContent(const std::filesystem::path& folder, std::vector<std::string>& problems);

}  // namespace game
