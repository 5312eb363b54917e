# The widget gallery: one PNG with every widget of the kit and every picture
# of the artwork, for looking at the look as a whole.
#   toren_gallery <out.png> [scale]
add_executable(toren_gallery ${CMAKE_SOURCE_DIR}/tools/gallery/GalleryMain.cpp)
target_link_libraries(toren_gallery PRIVATE toren_lib)
toren_warnings(toren_gallery)
