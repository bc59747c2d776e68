// What the saves provide to the layers below them through seams.
#pragma once

namespace glorp {

void InstallPersistenceSeams();

}  // namespace glorp
