#pragma once
// What a quality level changes in the picture: the blob shadows under cars and props, the share of
// live particles drawn (the effects themselves run the same, so races stay identical), and the
// multisampling of the frame's edges.
namespace skid {

struct RenderQuality {
    bool blobShadows = true;
    float particleShare = 1;  // 0..1
    int msaaSamples = 0;
};

}  // namespace skid
