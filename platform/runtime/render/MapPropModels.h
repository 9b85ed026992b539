// The models behind MapProps, one function a kind, each adding its faces to
// the builder in the model's own frame (MapProps.h says how they stand).
#pragma once

#include "platform/runtime/render/MeshBuilder.h"

namespace sp::runtime::props {

inline Color shaded(Color c, float f) { return {c.r * f, c.g * f, c.b * f}; }

// StreetProps.cpp
void lamp(MeshBuilder& b);
void tree(MeshBuilder& b);
void bench(MeshBuilder& b);
void bin(MeshBuilder& b);
void hydrant(MeshBuilder& b);
void shelter(MeshBuilder& b);

// PortProps.cpp
void bollard(MeshBuilder& b);
void mast(MeshBuilder& b);
void barrels(MeshBuilder& b);
void crates(MeshBuilder& b);
void post(MeshBuilder& b);

// DesertProps.cpp
void cone(MeshBuilder& b);
void rock(MeshBuilder& b);
void cactus(MeshBuilder& b);
void palm(MeshBuilder& b);
void tyres(MeshBuilder& b);

}  // namespace sp::runtime::props
