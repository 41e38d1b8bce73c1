/*
 * Writes the colour table and a relation-lines picture, then initialises the cube model, which
 * must succeed.
 */
#include "cube/面管理.h"
#include "support/GameTest.h"

namespace test {

void SetUpCube() {
    WriteSjis("data/色情報.csv", "# 色ID,色\n1,00A050\n2,D01010\n3,F0E000\n4,FFFFFF\n5,FF8000\n6,0040D0\n");
    WriteBytes("data/image/関係線.png", "stand-in");
    ASSERT_TRUE(面管理::GetInstance()->Init());
}

}  // namespace test
