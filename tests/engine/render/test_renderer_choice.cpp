// Which OpenGL counts as a software rasteriser, so that the window draws with SDL's
// own software renderer instead (cheaper per frame on a CPU, see the README).
#include <gtest/gtest.h>

#include "engine/render/SdlRenderBackend.h"

TEST(RendererChoice, CpuRasterisersAreToldFromGpus) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    for (const Case& c :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true}, Case{"Software Rasterizer", true},
          Case{"Mesa X11 swrast", true}, Case{"Gallium 0.4 on SWR", true},
          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
          Case{"AMD Radeon RX 6600 (radeonsi)", false}, Case{"", false}}) {
        SCOPED_TRACE(c.glRenderer);
        EXPECT_EQ(engine::SdlRenderBackend::IsSoftwareRasteriser(c.glRenderer), c.software);
    }
}
