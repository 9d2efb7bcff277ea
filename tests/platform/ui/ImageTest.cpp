/*
 * Checks that an Image's `fillAmount` stays within 0 to 1 when set from code or read from JSON
 * data, that the drawn rectangle narrows with it, and that a copied object keeps it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneData.h"
#include "platform/ui/Image.h"
#include "UIFixture.h"

using namespace platform;

namespace {

class ImageTest : public uitest::UITest {};

struct FillCase {
    float set;
    float held;
};
// NaN has its own row because it compares false with every number, so a clamp built on plain
// comparisons could let it through. It must be held as 0.
const FillCase kFillCases[] = {
    {0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, 0.0f}, {1.5f, 1.0f},
    {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f},
};

TEST_F(ImageTest, FillAmountIsClampedWhenSetFromCode) {
    Image image;
    EXPECT_FLOAT_EQ(image.fillAmount, 1.0f);
    for (const FillCase& c : kFillCases) {
        SCOPED_TRACE(c.set);
        image.fillAmount = c.set;
        EXPECT_FLOAT_EQ(image.fillAmount, c.held);
        const Rect drawn = image.FilledRect({10, 20, 200, 30});
        EXPECT_FLOAT_EQ(drawn.x, 10.0f);  // fills from the left edge
        EXPECT_FLOAT_EQ(drawn.y, 20.0f);
        EXPECT_FLOAT_EQ(drawn.width, 200.0f * c.held);
        EXPECT_FLOAT_EQ(drawn.height, 30.0f);
    }
}

// Builds one object with an Image from data. A null `field` is left out of the JSON, so the
// default of 1 applies. Returns null when the build fails, with the reason in `error`. The Image
// belongs to an object built into `store`, so keep the store alive while using it.
Image* Built(const nlohmann::json& field, Scene& store, std::string* error) {
    nlohmann::json image = {{"type", "Image"}};
    if (!field.is_null()) image["fillAmount"] = field;
    const nlohmann::json doc = {{"objects", {{{"name", "Bar"}, {"components", {image}}}}}};
    std::vector<GameObject*> roots;
    if (!SceneData::Build(doc, "test", store, &roots, error)) return nullptr;
    return roots.at(0)->GetComponent<Image>();
}

TEST_F(ImageTest, FillAmountIsADataFieldClampedAsItIsRead) {
    const std::pair<nlohmann::json, float> cases[] = {{nullptr, 1.0f}, {0.4, 0.4f}, {0, 0.0f}, {-2, 0.0f}, {3.5, 1.0f}};
    for (const auto& [value, held] : cases) {
        SCOPED_TRACE(value.dump());
        Scene store("store", "", -1, false);
        std::string error;
        Image* image = Built(value, store, &error);
        ASSERT_NE(image, nullptr) << error;
        EXPECT_FLOAT_EQ(image->fillAmount, held);
    }
    Scene store("store", "", -1, false);
    std::string error;
    // Numbers out of range are clamped, but a value of the wrong type fails the build and the
    // error names the field.
    EXPECT_EQ(Built("half", store, &error), nullptr);
    EXPECT_NE(error.find("fillAmount"), std::string::npos) << error;
}

TEST_F(ImageTest, FillAmountIsCopiedByInstantiate) {
    GameObject* bar = Element(canvasObject, "Bar", {0, 0}, {100, 10});
    // 0.3 differs from the default of 1, so a field lost in the copy would show.
    bar->GetComponent<Image>()->fillAmount = 0.3f;
    GameObject* copy = Instantiate(bar);
    EXPECT_FLOAT_EQ(copy->GetComponent<Image>()->fillAmount, 0.3f);
}

}  // namespace
