# The module graph: the libraries each subsystem may link. Configuration
# fails when a module links a karuteo library or a Qt module its list does
# not name, so a dependency the design does not want cannot creep in. The
# engine side (platform, text, playback, reading, speech, engine, settings file,
# sound, route import) may use Qt6::Core only. Libraries from outside (SDL, MeCab...) are
# not checked, and neither are the program (app), the tools and the tests,
# which may use everything. docs/hacking.md draws the graph.

# karuteo_may_use(MODULE [LIBRARY...]): the libraries MODULE may link.
function(karuteo_may_use module)
  set_property(GLOBAL APPEND PROPERTY KARUTEO_CHECKED_MODULES ${module})
  set_property(GLOBAL PROPERTY KARUTEO_MAY_USE_${module} ${ARGN})
endfunction()

karuteo_may_use(karuteo_platform Qt6::Core)
karuteo_may_use(karuteo_text Qt6::Core)
karuteo_may_use(karuteo_playback_api Qt6::Core)
karuteo_may_use(karuteo_playback karuteo_playback_api karuteo_platform Qt6::Core)
karuteo_may_use(karuteo_reading karuteo_platform Qt6::Core)
karuteo_may_use(karuteo_speech_api Qt6::Core)
karuteo_may_use(karuteo_speech karuteo_speech_api karuteo_reading karuteo_playback karuteo_platform Qt6::Core)
karuteo_may_use(karuteo_engine karuteo_platform Qt6::Core)
karuteo_may_use(karuteo_settings_file karuteo_platform Qt6::Core)
karuteo_may_use(karuteo_sound karuteo_engine karuteo_platform karuteo_playback_api karuteo_speech_api Qt6::Core)
karuteo_may_use(karuteo_routeimport karuteo_engine karuteo_timetable karuteo_sound karuteo_text karuteo_platform Qt6::Core)
karuteo_may_use(karuteo_timetable karuteo_sound karuteo_engine karuteo_platform Qt6::Core)
karuteo_may_use(karuteo_version)
karuteo_may_use(karuteo_icon Qt6::Gui)
karuteo_may_use(karuteo_support karuteo_platform Qt6::Widgets)
karuteo_may_use(karuteo_widgets karuteo_support karuteo_text karuteo_platform Qt6::Widgets)
karuteo_may_use(karuteo_ticket karuteo_support karuteo_platform Qt6::Widgets)
karuteo_may_use(karuteo_settings
                karuteo_settings_file karuteo_engine karuteo_ticket karuteo_widgets karuteo_support Qt6::Widgets)
karuteo_may_use(karuteo_board karuteo_widgets karuteo_engine karuteo_settings_file karuteo_support Qt6::Widgets)
karuteo_may_use(karuteo_panel
                karuteo_engine karuteo_widgets karuteo_support karuteo_ticket karuteo_sound karuteo_settings_file karuteo_routeimport
                karuteo_timetable
                karuteo_version Qt6::Widgets)
karuteo_may_use(karuteo_sound_ui karuteo_sound karuteo_speech Qt6::Widgets)
karuteo_may_use(karuteo_testdoubles karuteo_engine karuteo_playback_api karuteo_settings_file Qt6::Test)

# Run once every target is defined.
function(karuteo_check_module_graph)
  get_property(modules GLOBAL PROPERTY KARUTEO_CHECKED_MODULES)
  foreach(module ${modules})
    if(NOT TARGET ${module})
      continue()
    endif()
    get_property(allowed GLOBAL PROPERTY KARUTEO_MAY_USE_${module})
    get_target_property(type ${module} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${module} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${module} LINK_LIBRARIES)
    endif()
    if(NOT links)
      continue()
    endif()
    foreach(lib ${links})
      if(lib MATCHES "^(karuteo_|Qt6::)" AND NOT lib IN_LIST allowed)
        message(FATAL_ERROR "${module} links ${lib}, which it may not use: "
                            "see the module graph in docs/hacking.md and cmake/ModuleGraph.cmake")
      endif()
    endforeach()
  endforeach()
endfunction()
