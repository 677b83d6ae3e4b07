"""The sales representative's day (operator 1, Ana, of the demo company): she
downloads what the sales app keeps on the device, writes a quotation for one
of her customers with two products at their tier prices, uploads it, sees it
in her history, shares its PDF and cancels it. Everything the order carries
comes from the downloads."""

import datetime
import json

from device import check, decimal, device_decimal, money, nested, pdf_pages_and_text, shown

OPERATOR = "1"
CUSTOMER = "1010"
QUANTITY = 2.5  # sent as "2,5", as the app writes it


def tier_for(tiers, quantity):
    for tier in tiers:
        if decimal(tier["FQtd_Minima"]) <= quantity <= decimal(tier["FQtd_Maxima"]):
            return tier
    return None


def sellable(product, quantity):
    """The app's own checks on a product line: the minimum quantity and, when
    the product is sold in multiples of it, a multiple."""
    minimum = decimal(product["FQtd_Minima"] or "1")
    if quantity < minimum:
        return False
    return product["FAo_Multiplo_Venda_Minima"] != "S" or (quantity / minimum).is_integer()


def order_document(operator, stock, customer, payment, lines, total):
    """The marshalled TListaPedido the app sends: one new quotation."""
    items = []
    for number, (product, tier) in enumerate(lines, start=3):
        items.append({"type": "utPedido.TItensPedido", "id": number, "fields": {
            "FCd_Venda": "1", "FCd_Produto": product["FCd_Produto"],
            "FQtd_Produto": device_decimal(QUANTITY), "FVl_Unitario": tier["FValor"],
            "FNreg_Escalonado": tier["FCd_Escalonado"], "FCd_Contrato": "0", "FObservacao": "",
            "FVl_Unitario_Escalonado": tier["FValor"], "FTp_Contrato": ""}})
    pedido = {"type": "utPedido.TPedido", "id": 2, "fields": {
        "FCd_Venda": "1", "FCd_Cliente": customer["FCd_Cliente"], "FData": today_text(),
        "FCd_Operador": operator, "FCd_Forma_Pagto": payment["FCd_Forma_Pagto"],
        "FCd_Tipo_Pagto": payment["FCd_Tipo_Pagto"], "FVl_Total": f"{total:.2f}",
        "FDinamico_Cliente": "", "FDinamico1": "", "FDinamico2": "",
        "FObservacao": "Pedido do dia de demonstração", "FCd_Estoque": stock, "FTipo_Pedido": "C",
        "FCodigo_Gestao": "", "FStatus": "", "FEncerrarPedido": "N", "FNr_Documento_Financeiro": "",
        "FItensPedido": items, "FItensPedidoServico": None}}
    return {"type": "utPedido.TListaPedido", "id": 1, "fields": {"FListaPedido": [pedido]}}


def today_text():
    return datetime.date.today().strftime("%d/%m/%Y")


def history_of(day, operator, customer):
    return day.download("GetJSONListaHistorico_Pedido", operator, prefix=(day.date,), suffix=(customer,))


def play(day, operator=OPERATOR, customer_code=CUSTOMER):
    device = day.device

    # --- the downloads of the morning synchronisation
    name = "basic data"
    basico = day.single("GetJSONListaDadosBasico", day.date, operator)
    check(len(basico) == 1 and basico[0]["FData"] and basico[0]["FDataControle"], f"{name}: {basico}")
    day.step(name, shown("GetJSONListaDadosBasico", (day.date, operator)),
             f"today {basico[0]['FData']}, synchronisation valid until {basico[0]['FDataControle']}")

    operadores, sent = day.download("GetJSONListaOperador", operator, prefix=(day.date,))
    me = [o for o in operadores if o["FCd_Operador"] == operator]
    check(me, f"operator {operator} is not among the {len(operadores)} downloaded")
    me = me[0]
    stock = me["FCd_Estoque"]
    check(stock not in ("", "0"), f"operator {operator} has no principal stock")
    day.step("operators", sent, f"{len(operadores)} operators; {operator} {me['FNo_Operador']}, stock {stock}, "
             f"price table {me['FTabela_Preco']}")

    dinamico = day.single("GetJSONListaDinamico", day.date, operator)
    check(len(dinamico) == 1, f"dynamic fields: {dinamico}")
    page = int(dinamico[0]["FQtd_Paginacao_Produto"] or "50")
    day.step("dynamic fields", shown("GetJSONListaDinamico", (day.date, operator)),
             f"labels \"{dinamico[0]['FDinamico1']}\" and \"{dinamico[0]['FDinamico2']}\", "
             f"product pages of {page}")

    clientes, sent = day.download("GetJSONListaCliente", operator, prefix=(day.date,))
    chosen = [c for c in clientes if c["FCd_Cliente"] == customer_code]
    check(chosen, f"customer {customer_code} is not among the {len(clientes)} downloaded")
    customer = chosen[0]
    enderecos = nested(customer["FEnderecoCliente"])
    day.step("customers", sent, f"{len(clientes)} customers; {customer_code} {customer['FNome_Cliente']}"
             + (f", {enderecos[0]['FDs_Endereco']}, {enderecos[0]['FCidade']}" if enderecos else ""))

    produtos, sent = day.download("GetJSONListaProduto", operator, window=page, prefix=(day.date,))
    check(produtos, "no product downloaded")
    day.step("products", sent, f"{len(produtos)} products: "
             + ", ".join(p["FCd_Produto"] for p in produtos))

    tabelas, sent = day.download("GetJSONListaTabela_Preco", operator, prefix=(day.date,))
    check(tabelas, "no price table downloaded")
    day.step("price tables", sent, f"{len(tabelas)} tables: " + ", ".join(t["FCd_Tabela"] for t in tabelas))

    escalonados, sent = day.download("GetJSONListaEscalonado", operator, prefix=(day.date,))
    tiers = {e["FCd_Produto"]: nested(e["FEscalonadoItens"]) for e in escalonados}
    check(tiers, "no quantity tiers downloaded")
    day.step("quantity tiers", sent, f"{len(tiers)} products with tiers: " + ", ".join(tiers))

    estoques, sent = day.download("GetJSONListaEstoque", operator, prefix=(day.date,))
    on_hand = {e["FCd_Produto"]: decimal(e["FQuantidade"]) for e in estoques}
    check(on_hand, "no stock downloaded")
    day.step("stock", sent, f"{len(on_hand)} products in stock")

    pagamentos, sent = day.download("GetJSONListaPagamento", operator, prefix=(day.date,))
    own = [p for p in pagamentos if p["FCd_Cliente"] == customer_code]
    usable = own or [p for p in pagamentos if p["FCd_Cliente"] == "" and p["FCd_Tipo_Pagto"]]
    check(usable, f"no payment form for customer {customer_code} among {len(pagamentos)} rows")
    payment = usable[0]
    day.step("payment forms", sent, f"{len(pagamentos)} rows; for {customer_code}: form "
             f"{payment['FCd_Forma_Pagto']} {payment['FDs_Forma_Pagto']}, type {payment['FCd_Tipo_Pagto']} "
             f"{payment['FDs_Tipo_Pagto']}")

    contratos, sent = day.download("GetJSONListaContratoProduto", operator, prefix=(day.date,))
    mine = [c for c in contratos if c["FCd_Cliente"] == customer_code]
    day.step("contracts", sent, f"{len(contratos)} contract items, {len(mine)} of customer {customer_code}")

    motivos, sent = day.download("GetJSONListaStatusCancela", operator, prefix=(day.date,))
    check(motivos, "no cancel reason downloaded")
    day.step("cancel reasons", sent, f"{len(motivos)} reasons: " + ", ".join(m["FDs_Motivo"] for m in motivos))

    # --- the order: two products at their tier price for the quantity, none
    # under contract, both in stock
    lines = []
    for product in produtos:
        code = product["FCd_Produto"]
        tier = tier_for(tiers.get(code, []), QUANTITY)
        if (tier and decimal(tier["FValor"]) > 0 and on_hand.get(code, 0) >= QUANTITY and sellable(product, QUANTITY)
                and not any(c["FTipo_Item"] == "P" and c["FCd_Produto"] == code for c in mine)):
            lines.append((product, tier))
    check(len(lines) >= 2, f"fewer than two products with a tier price for {device_decimal(QUANTITY)} in stock")
    lines = lines[:2]
    total = round(sum(round(decimal(tier["FValor"]) * QUANTITY, 2) for _, tier in lines), 2)
    document = order_document(operator, stock, customer, payment, lines, total)
    reply = device.post("SincronizarPedido", document).result()
    check(len(reply) == 2 and reply[1] is True and int(reply[0]) > 0, f"SincronizarPedido answered {json.dumps(reply)}")
    code = str(reply[0])
    day.step("order", "POST SincronizarPedido: quotation for " + customer_code + ", "
             + " + ".join(f"{device_decimal(QUANTITY)} x {p['FCd_Produto']} at {t['FValor']} (tier {t['FCd_Escalonado']})"
                          for p, t in lines) + f", form {payment['FCd_Forma_Pagto']} type {payment['FCd_Tipo_Pagto']}, "
             f"total {total:.2f}", f"[{code}, true]: quotation {code}")

    # --- the history the next synchronisation brings
    historico, sent = history_of(day, operator, customer_code)
    listed = [h for h in historico if h["FTipo"] == "Cotação" and h["FCodigo"] == code]
    check(listed, f"quotation {code} is not in the history of {customer_code} ({len(historico)} documents)")
    entry = listed[0]
    check(entry["FValor"] == money(total), f"history value {entry['FValor']}, expected {money(total)}")
    itens = nested(entry["FHistorico_Pedido_Itens"])
    check(sorted(i["FCd_Produto"] for i in itens) == sorted(p["FCd_Produto"] for p, _ in lines),
          f"history items {[i['FCd_Produto'] for i in itens]}")
    day.step("history", sent, f"{entry['FTipo']} {entry['FCodigo']} of {entry['FData']}, {entry['FValor']}, "
             f"{entry['FStatus']}, items " + "; ".join(f"{i['FCd_Produto']} {i['FNo_Produto']} "
                                                       f"{i['FQuantidade']} x {i['FValor_Unitario']}"
                                                       for i in itens))

    # --- the quotation's PDF
    arguments = ("C", code, "1", operator)
    result = device.get("GerarPDF", *arguments).result()
    check(len(result) == 2 and isinstance(result[1], list), f"GerarPDF answered {str(result)[:200]}")
    pdf = bytes(result[1])
    check(int(result[0]) == len(pdf) and pdf.startswith(b"%PDF"), "GerarPDF: the size or the bytes are wrong")
    pages, text = pdf_pages_and_text(pdf)
    for product, _ in lines:
        check(product["FCd_Produto"] in text and product["FNo_Produto"] in text,
              f"the PDF does not list {product['FCd_Produto']} {product['FNo_Produto']}")
    check("Total geral:" in text and text.count(money(total)) >= 2,
          f"the PDF does not show the total {money(total)} as the items' sum and the grand total")
    check(payment["FDs_Forma_Pagto"] in text, "the PDF does not name the payment form")
    day.step("PDF", shown("GerarPDF", arguments), f"{len(pdf)} bytes, {pages} page(s), {len(lines)} items, "
             f"total {money(total)}")

    # --- the customer gives up: the quotation is cancelled with a downloaded reason
    motivo = motivos[0]
    arguments = ("C", code, "0", motivo["FCd_Motivo"], operator, motivo["FDs_Motivo"])
    result = device.get("CancelaPedido", *arguments).result()
    check(result == [True], f"CancelaPedido answered {json.dumps(result)}")
    day.step("cancel", shown("CancelaPedido", arguments), "[true]")

    historico, sent = history_of(day, operator, customer_code)
    check(not [h for h in historico if h["FCodigo"] == code],
          f"the cancelled quotation {code} is still in the history")
    day.step("history after the cancel", sent, f"{len(historico)} documents, {code} no longer listed")
    return code

