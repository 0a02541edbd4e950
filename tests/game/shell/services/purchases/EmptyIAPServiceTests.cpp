/*
 * Drives a store that has no shop behind it through a purchase outside the editor, one inside it,
 * and a restore. Both listeners append to one vector, so the final comparison checks the order of
 * the signals as well as their kind.
 */
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "game/shell/services/purchases/EmptyIAPService.h"

#include <gtest/gtest.h>

using namespace Game;

TEST(EmptyIAPService, PurchasesFailInTheGameAndSucceedInTheEditor) {
    Engine::Runtime runtime;
    Engine::LogCapture log;
    EmptyIAPService store;
    std::vector<std::string> signals;
    store.PurchaseSuccess.AddListener(Corvane::Signals::Callback<const IAPType&>([&](const IAPType& t) { signals.push_back("success " + ToString(t)); }));
    store.PurchaseFailed.AddListener(Corvane::Signals::Callback<const IAPType&>([&](const IAPType& t) { signals.push_back("failed " + ToString(t)); }));

    store.BuyProduct(IAPType::NoAds);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[EmptyIAPService] There is no store: the purchase of NoAds failed."));
    Engine::Application::SetIsEditor(true);
    store.BuyProduct(IAPType::NoAds);
    // The flag is set through a static call and is not part of the store, so it is put back at
    // once; left at true, a further purchase here would succeed.
    Engine::Application::SetIsEditor(false);
    EXPECT_EQ(signals, (std::vector<std::string>{"failed NoAds", "success NoAds"}));

    // The catalogue lists NoAds, yet the store must stay uninitialized and still know no such
    // product.
    store.Initialize({{"noads", IAPType::NoAds, StoreProductKind::NonConsumable}});
    store.RestorePurchases();
    EXPECT_FALSE(store.IsInitialized());
    EXPECT_FALSE(store.HasProduct(IAPType::NoAds));
    EXPECT_EQ(store.GetProduct(IAPType::NoAds), nullptr);
    EXPECT_EQ(store.GetPrice(IAPType::NoAds), 0.0);
    EXPECT_EQ(store.GetCurrency(IAPType::NoAds), "");
    EXPECT_EQ(store.GetFullPrice(IAPType::NoAds), "");
}
