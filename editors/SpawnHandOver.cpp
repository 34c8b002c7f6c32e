/*
 * Keeps one registered opener and passes each hand-over to it when one is set.
 */
#include "editors/SpawnHandOver.h"

namespace {
TSpawnOpener spawnOpener = nullptr;
}

void SetSpawnOpener(TSpawnOpener opener)
{
    spawnOpener = opener;
}

void OpenSpawn(const QString &parentId, const TSpawnHandOver &handOver)
{
    if (spawnOpener)
        spawnOpener(parentId, handOver);
}
