# Copies the empty data files into TARGET_DIR, skipping every file that already exists there.
file(MAKE_DIRECTORY "${TARGET_DIR}")
file(GLOB data_files "${SOURCE_DIR}/*.xml")
foreach(data_file IN LISTS data_files)
  get_filename_component(name "${data_file}" NAME)
  if(NOT EXISTS "${TARGET_DIR}/${name}")
    file(COPY "${data_file}" DESTINATION "${TARGET_DIR}")
  endif()
endforeach()
