/*
 * Checks that the coarser forms of a mesh come out the same whether several are made in one go
 * beforehand or each when first asked for.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshDetail.h"

namespace Qel {
namespace {

/// A bumpy square of `cells` by `cells` quads, each 0.05 across.
Mesh Field(int cells, float height) {
  Mesh mesh;
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      const float y = height * static_cast<float>((x * 7 + z * 3) % 5) / 5;
      mesh.vertices.push_back({{0.05f * x, y, 0.05f * z}, {0, 1, 0}, {}, COLOR_WHITE});
    }
  }
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      // A row holds cells + 1 vertices: with 60 cells the quad at x 0, z 1 starts at vertex 61 and
      // has 122 above it.
      const uint32_t corner = z * (cells + 1) + x, above = corner + cells + 1;
      mesh.indices.insert(mesh.indices.end(),
                          {corner, above, corner + 1, corner + 1, above, above + 1});
    }
  }
  mesh.Finish();
  return mesh;
}

TEST(MeshDetail, FormsMadeAheadAreThoseMadeOnDemand) {
  const Mesh big = Field(60, 0.02f), small = Field(8, 0.5f);
  MeshDetail bigAhead(big), smallAhead(small), bigAlone(big), smallAlone(small);
  // The small field's first form saves too little and stands in for none.
  MeshDetail::MakeAhead({{&bigAhead, 0.2f}, {&smallAhead, 2}, {&bigAhead, 0.5f}});
  // 0.05 was asked ahead for neither field, so a tolerance that was not prepared is covered too.
  for (const float tolerance : {0.05f, 0.2f, 0.5f, 2.f}) {
    for (auto [ahead, alone] :
         {std::pair(&bigAhead, &bigAlone), std::pair(&smallAhead, &smallAlone)}) {
      const auto made = ahead->Within(tolerance), wanted = alone->Within(tolerance);
      // Both must agree on having no form before any indices are read through the pointers.
      ASSERT_EQ(made == nullptr, wanted == nullptr) << tolerance;
      if (made) {
        EXPECT_EQ(made->indices, wanted->indices) << tolerance;
      }
    }
  }
  const auto coarsest = bigAhead.Within(2);
  ASSERT_TRUE(coarsest);
  // 60 by 60 quads make 7200 triangles, so fewer than 720 may be left.
  EXPECT_LT(coarsest->TriangleCount(), big.TriangleCount() / 10);
}

}  // namespace
}  // namespace Qel
