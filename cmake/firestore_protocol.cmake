# The Cloud Firestore v1 protocol (messages and the Firestore service), compiled from the protocol
# definitions that ship in the pinned npm package @google-cloud/firestore (Apache-2.0; see
# package.json), with Debian's protoc and gRPC plugin. The well-known types (google/protobuf/*)
# come from libprotobuf-dev, so they match the protobuf library the program links.
#
# Gives the static library orbel_firestore_protocol; its generated headers are included as
# "google/firestore/v1/firestore.grpc.pb.h".

find_package(Protobuf REQUIRED)
find_package(gRPC CONFIG REQUIRED)
find_program(ORBEL_GRPC_CPP_PLUGIN grpc_cpp_plugin REQUIRED)

set(ORBEL_FIRESTORE_PACKAGE_DIR ${PROJECT_SOURCE_DIR}/node_modules/@google-cloud/firestore)
set(ORBEL_FIRESTORE_PROTO_DIR ${ORBEL_FIRESTORE_PACKAGE_DIR}/build/protos)
if(NOT EXISTS ${ORBEL_FIRESTORE_PROTO_DIR}/google/firestore/v1/firestore.proto)
  message(FATAL_ERROR "The Firestore protocol definitions are missing: run scripts/setup.sh first")
endif()

set(ORBEL_FIRESTORE_PROTOS
  google/api/annotations.proto google/api/client.proto google/api/field_behavior.proto
  google/api/http.proto google/api/launch_stage.proto google/api/resource.proto google/api/routing.proto
  google/rpc/status.proto google/type/latlng.proto
  google/firestore/v1/aggregation_result.proto google/firestore/v1/bloom_filter.proto
  google/firestore/v1/common.proto google/firestore/v1/document.proto
  google/firestore/v1/explain_stats.proto google/firestore/v1/firestore.proto
  google/firestore/v1/pipeline.proto google/firestore/v1/query.proto
  google/firestore/v1/query_profile.proto google/firestore/v1/write.proto)
set(ORBEL_FIRESTORE_SERVICES google/firestore/v1/firestore.proto)

set(gen ${CMAKE_BINARY_DIR}/firestore_protocol)
file(MAKE_DIRECTORY ${gen})
set(inputs "")
set(outputs "")
foreach(proto IN LISTS ORBEL_FIRESTORE_PROTOS)
  string(REGEX REPLACE "\\.proto$" "" stem ${proto})
  list(APPEND inputs ${ORBEL_FIRESTORE_PROTO_DIR}/${proto})
  list(APPEND outputs ${gen}/${stem}.pb.cc ${gen}/${stem}.pb.h)
endforeach()
foreach(proto IN LISTS ORBEL_FIRESTORE_SERVICES)
  string(REGEX REPLACE "\\.proto$" "" stem ${proto})
  list(APPEND outputs ${gen}/${stem}.grpc.pb.cc ${gen}/${stem}.grpc.pb.h)
endforeach()

add_custom_command(
  OUTPUT ${outputs}
  COMMAND protobuf::protoc
    -I${Protobuf_INCLUDE_DIR} -I${ORBEL_FIRESTORE_PROTO_DIR}
    --cpp_out=${gen} ${ORBEL_FIRESTORE_PROTOS}
  COMMAND protobuf::protoc
    -I${Protobuf_INCLUDE_DIR} -I${ORBEL_FIRESTORE_PROTO_DIR}
    --grpc_out=${gen} --plugin=protoc-gen-grpc=${ORBEL_GRPC_CPP_PLUGIN} ${ORBEL_FIRESTORE_SERVICES}
  WORKING_DIRECTORY ${ORBEL_FIRESTORE_PROTO_DIR}
  DEPENDS ${inputs}
  COMMENT "Generating the Firestore v1 protocol"
  VERBATIM)

add_library(orbel_firestore_protocol STATIC ${outputs})
set_target_properties(orbel_firestore_protocol PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_include_directories(orbel_firestore_protocol SYSTEM PUBLIC ${gen})
target_link_libraries(orbel_firestore_protocol PUBLIC gRPC::grpc++ protobuf::libprotobuf)
