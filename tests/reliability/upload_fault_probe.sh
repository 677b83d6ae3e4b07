# The upload fault probe, sourced by tests/reliability/run (it uses the run's
# start_server, kill_server, stop_server, fail and sql): a 10-picture upload
# (PRODUTO770001, 1.5 MB each) is sent and the server is killed with SIGKILL
# as its log shows the 1st, 3rd, 6th and 9th picture stored, and once more
# just after the commit; then restarted. Its start-up recovery must leave
# every picture file of the product with its row and every row with its file,
# and no journal. A last round is left to finish: it must answer True.
# Bounded: every wait is capped.

kFaultProduct=770001

fault_upload_body() {
  local picture items="" i
  picture=$(head -c 1500000 /dev/urandom | base64 -w0)
  for ((i = 0; i < 10; i++)); do
    ((i > 0)) && items+=","
    items+="{\"type\":\"utFotos.TFotos\",\"id\":$((i + 2)),\"fields\":{\"FScanner\":\"PRODUTO$kFaultProduct\","
    items+="\"FCd_Operador\":\"1\",\"FDt_Foto\":\"01/02/2024 10:00:00\",\"FNome_Arquivo\":\"\","
    items+="\"FFoto\":\"$picture\",\"FLatitude\":\"\",\"FLongitude\":\"\"}}"
  done
  printf '{"type":"utFotos.TListaFotos","id":1,"fields":{"FListaFotos":[%s]}}' "$items"
}

# Lists "row <name>" for every row of the product and "file <name>" for every
# picture file, sorted; a name on one side only is an orphan or a loss.
fault_mismatches() {
  local folder=$home/imagens/produtos
  {
    sql "SELECT CD_IMAGEM FROM IMAGEM_PRODUTO WHERE CD_PRODUTO = $kFaultProduct" | sed 's/.*\\//'
    if [[ -d $folder ]]; then find "$folder" -type f -printf '%f\n'; fi
  } | sort | uniq -u
}

# Waits (60 s bound) until the server's log shows `count` lines holding
# `text` after its first `skip` lines.
fault_wait_for_log() {
  local skip=$1 text=$2 count=$3 tries
  for ((tries = 0; tries < 6000; tries++)); do
    if (($(tail -n +"$((skip + 1))" "$work/server.out" | grep -c "$text" || true) >= count)); then return 0; fi
    sleep 0.01
  done
  return 1
}

# Waits (30 s bound) until the start-up recovery has left no journal.
fault_wait_recovered() {
  local tries
  for ((tries = 0; tries < 300; tries++)); do
    if [[ -z $(ls -A "$home/Uploads_pendentes" 2>/dev/null) ]]; then return 0; fi
    sleep 0.1
  done
  return 1
}

upload_fault_probe() {
  local body=$work/fault_upload.json round moment skip reply files rows mismatches
  # When to kill: after the nth picture's "Gravando" line, after the commit, never.
  local moments=("Gravando Tipo:1" "Gravando Tipo:3" "Gravando Tipo:6" "Gravando Tipo:9"
                 "Processo Finalizado.:1" "")
  fault_upload_body >"$body"
  sql "DELETE FROM IMAGEM_PRODUTO WHERE CD_PRODUTO = $kFaultProduct" >/dev/null
  for ((round = 0; round < ${#moments[@]}; round++)); do
    moment=${moments[$round]}
    start_server || { fail "upload fault probe: the server did not start"; return; }
    skip=$(wc -l <"$work/server.out")
    curl -s -m 120 -o "$work/fault_reply" -X POST --data-binary @"$body" \
      "http://127.0.0.1:$port/datasnap/rest/TServerMethods1/%22SincronizarFotos%22" &
    local curl_pid=$!
    if [[ -n $moment ]]; then
      fault_wait_for_log "$skip" "${moment%:*}" "${moment##*:}" || fail "upload fault probe: never reached $moment"
      kill_server
      wait "$curl_pid" || true
      start_server || { fail "upload fault probe: the server did not restart"; return; }
      fault_wait_recovered || fail "upload fault probe: a journal stayed after the restart"
    else
      wait "$curl_pid" || true
      reply=$(cat "$work/fault_reply" 2>/dev/null || true)
      [[ $reply == '{"result":[true]}' ]] || fail "upload fault probe: the upload left alone answered $reply"
    fi
    mismatches=$(fault_mismatches)
    rows=$(sql "SELECT COUNT(*) FROM IMAGEM_PRODUTO WHERE CD_PRODUTO = $kFaultProduct")
    files=0
    if [[ -d $home/imagens/produtos ]]; then files=$(find "$home/imagens/produtos" -type f | wc -l); fi
    echo "upload fault probe: killed at ${moment:-nothing (left to finish)}: after the restart $rows rows, $files files"
    [[ -z $mismatches ]] || fail "upload fault probe: killed at $moment: without row or file: $mismatches"
    stop_server || fail "upload fault probe: exit status after SIGTERM"
    sql "DELETE FROM IMAGEM_PRODUTO WHERE CD_PRODUTO = $kFaultProduct" >/dev/null
    rm -rf "$home/imagens/produtos"
  done
  echo "upload fault probe: ${#moments[@]} rounds; files removed by the start-up recovery:" \
    "$(grep -c "Removendo arquivo de upload não concluído" "$work/server.out" || true)," \
    "kept: $(grep -c "Mantendo arquivo de upload concluído" "$work/server.out" || true)"
}
