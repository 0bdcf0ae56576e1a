#pragma once
// The bow catalogue is authored once: the list the shop sells from (WeaponManager's
// "_weaponDataSos") and the list the save record resolves a stored selection against
// (UserManager's "_weaponCatalog", a BowProgressDataSO) must be the same bows in the same order, and
// the standard bow ("_standDardWeapon") must be one of them. Run by GameContent::Load over every
// template file below folder/"templates"; each disagreement is a problem naming the file and the
// component's place. A template with only one of the two components is checked against every
// other template's (the game scene holds both).
#include <filesystem>
#include <string>
#include <vector>

namespace game {

void CheckBowCatalogue(const std::filesystem::path& folder, std::vector<std::string>& problems);

}  // namespace game
