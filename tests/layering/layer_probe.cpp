// Compiled against one layer's include folder: its own headers and those below it resolve, the
// headers of every layer above it do not. LAYER_RANK is the layer's place, model being 0.
#define ORBEL_SEES(header) __has_include(header)

#if !ORBEL_SEES("model/value.h")
#error "every layer sees the model"
#endif

#if LAYER_RANK >= 1 && !ORBEL_SEES("backend/store/document_store.h")
#error "this layer should see the backend"
#endif
#if LAYER_RANK < 1 && ORBEL_SEES("backend/store/document_store.h")
#error "a lower layer sees the backend"
#endif

#if LAYER_RANK >= 2 && !ORBEL_SEES("controllers/navigator.h")
#error "this layer should see the controllers"
#endif
#if LAYER_RANK < 2 && ORBEL_SEES("controllers/navigator.h")
#error "a lower layer sees the controllers"
#endif

#if LAYER_RANK >= 3 && !ORBEL_SEES("ui/fonts.h")
#error "this layer should see the view helpers"
#endif
#if LAYER_RANK < 3 && ORBEL_SEES("ui/fonts.h")
#error "a lower layer sees the view helpers"
#endif

#if LAYER_RANK >= 4 && !ORBEL_SEES("app/startup.h")
#error "this layer should see start-up"
#endif
#if LAYER_RANK < 4 && ORBEL_SEES("app/startup.h")
#error "a lower layer sees start-up"
#endif

int main()
{
    return 0;
}
